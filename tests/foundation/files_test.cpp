/*
 * Exercises the file helpers against a real temporary folder: finding and removing files, telling
 * a missing file from an unreadable one, refusing paths that have no faithful system name,
 * deleting by guard, and lowering a drive letter. Failures arrive by two routes. A removal that
 * the system or the helper declines returns false and leaves the reason in errno, while a path
 * that cannot be converted, or a question that cannot be answered, raises an error that CodeOf
 * turns into its number.
 */
#include "source/foundation/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "tests/support/error_code.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_converters.h"

namespace vuxo {
namespace {

using namespace test;

TEST(Files, AreFoundAndRemovedByTheirUtf8Name) {
  const TempDir dir;
  const std::string path = dir / "Meßreihe.vuxo";
  WriteWholeFile(path, "x");
  EXPECT_TRUE(FileExists(path));
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(FileExists(path));
  // A successful call may leave any number in errno, so it is zeroed to make sure that ENOENT
  // comes from the second removal.
  errno = 0;
  EXPECT_FALSE(RemoveFile(path));
  EXPECT_EQ(errno, ENOENT);
}

// The system would remove an empty folder too, and the library writes nothing but files.
TEST(Files, OnlyAFileOrALinkIsRemoved) {
  namespace fs = std::filesystem;
  const TempDir dir;
  fs::create_directory(dir / "folder");
  WriteWholeFile(dir / "file", "x");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("folder", dir / "to folder");
  fs::create_symlink("file", dir / "to file");
  fs::create_symlink("nothing", dir / "to nothing");
  fs::create_symlink("loop", dir / "loop");
  for (const char* name : {"to file", "to nothing"}) {
    EXPECT_TRUE(RemoveFile(dir / name)) << name;
    EXPECT_FALSE(fs::is_symlink(dir / name)) << name;
  }
  // A link is judged by what it leads to: "to folder" is refused like the folder itself, and
  // "loop" leads back to itself, so it cannot be judged at all. A link to nothing, above, is still
  // removed.
  const std::pair<const char*, int> refusals[] = {
      {"folder", EISDIR}, {"to folder", EISDIR}, {"pipe", EPERM}, {"loop", ELOOP}};
  for (const auto& [name, number] : refusals) {
    errno = 0;
    EXPECT_FALSE(RemoveFile(dir / name)) << name;
    EXPECT_EQ(errno, number) << name;
    // symlink_status looks at the entry itself; following "loop" would fail instead of showing
    // that it is still there.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name))) << name;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(ReadWholeFile(dir / "file"), "x");
}

// A path that cannot lead to a file names a missing one. Where the system cannot tell, the one
// raises and the other says that something may be there.
TEST(Files, AreMissingOnlyWhereTheSystemSaysThatNothingIsThere) {
  namespace fs = std::filesystem;
  const TempDir dir;
  WriteWholeFile(dir / "file", "x");
  fs::create_symlink("loop", dir / "loop");
  // "file/x" treats a file as a folder, and 300 bytes exceed the usual limit of 255 for one name,
  // so neither path can exist.
  const std::pair<std::string, bool> cases[] = {{dir / "file", false},
                                                {dir.path(), false},
                                                {dir / "none", true},
                                                {dir / "file/x", true},
                                                {dir / std::string(300, 'n'), true}};
  for (const auto& [path, isMissing] : cases) {
    EXPECT_EQ(IsFileMissing(path), isMissing) << path.size();
  }
  EXPECT_EQ(CodeOf([&] { IsFileMissing(dir / "loop"); }), vuxErrFileOperation);
  for (const auto& [path, isMissing] : cases) EXPECT_EQ(MayExist(path), !isMissing) << path.size();
  EXPECT_TRUE(MayExist(dir / "loop"));
}

TEST(Files, APathThatWouldNameAnotherFileIsRefused) {
  const TempDir dir;
  // This is the name that "a€" would turn into if a character without a counterpart were replaced
  // by a question mark.
  const std::string bystander = dir / "a?";
  WriteWholeFile(bystander, "x");
  const auto expectRefused = [&](const std::string& path) {
    EXPECT_EQ(CodeOf([&] { FileExists(path); }), vuxErrBadPath);
    EXPECT_EQ(CodeOf([&] { RemoveFile(path); }), vuxErrBadPath);
    { const AutoDeleteFile guard(path); }
    EXPECT_TRUE(FileExists(bystander));
  };
  expectRefused(dir / "a\xED\xA0\x80");  // half of a surrogate pair
  // A C string ends at the zero byte, so the system would see only the bystander's own path.
  expectRefused(bystander + '\0' + "b");

  const WithoutConverters fallback;
  expectRefused(dir / "a€");
  // A question mark that was in the path from the start is kept, and only one that stands for a
  // lost character is refused.
  EXPECT_EQ(ToSystemPath("Meß?"), "Me\xDF?");
}

TEST(Files, AutoDeleteRemovesUnlessReleased) {
  const TempDir dir;
  const std::string path = dir / "temporary";
  WriteWholeFile(path, "x");
  // The temporary guard dies at the end of this statement, so without Release the file would be
  // gone before the next line.
  AutoDeleteFile{path}.Release();
  EXPECT_TRUE(Exists(path));
  { const AutoDeleteFile guard(path); }
  EXPECT_FALSE(Exists(path));
}

TEST(Files, OnlyADriveLetterIsLowered) {
  const auto normalized = [](std::string path) {
    NormalizeDriveLetter(path);
    return path;
  };
  EXPECT_EQ(normalized("/C/Log"), "/c/Log");
  // Each of these misses a part of the pattern slash, single letter, slash, and so stays as it is.
  for (const char* path : {"/Cd/x", "C:/x", "/C", "/", "", "/1/x"})
    EXPECT_EQ(normalized(path), path);
}

}  // namespace
}  // namespace vuxo
