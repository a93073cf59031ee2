// Where the temporary file may be, and how it takes the place of the source.
#include <sys/stat.h>

#include <functional>

#include "tests/rewrite/rewrite_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/pipe.h"

namespace vuxo::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::Key;
using Replacement = RewriteFixture;

TEST_F(Replacement, RefusesATemporaryPathThatIsTheSourceOrItsIndex) {
  PutFragments(3);
  const TempDir links;
  fs::create_symlink(path, links / "soft");
  fs::create_hard_link(path, links / "hard");
  // PutFragments leaves no index, so in the first round this link dangles and has to be recognized
  // by where it points.
  fs::create_symlink(fs::relative(indexPath, links.path()), links / "index");
  fs::create_directory_symlink(dir.path(), links / "folder");
  const std::string spellings[] = {path,
                                   indexPath,
                                   dir / "RUN.vuxo",
                                   dir / "./run.VUXO_index",
                                   fs::relative(path),
                                   links / "soft",
                                   links / "hard",
                                   links / "index",
                                   links / "folder/run.vuxo_index"};
  for (const bool withIndex : {false, true}) {
    if (withIndex) Open();
    for (const std::string& spelling : spellings) {
      // The assignment matters as much as the trace: the fixture's rewrites take their temporary
      // path from this member.
      SCOPED_TRACE(tempPath = spelling);
      ExpectEveryRewriteRefused(vuxErrBadArgument);
    }
  }
}

TEST_F(Replacement, RefusesOpenFilesUnderAnySpelling) {
  PutFragments(3);
  // The refusal must come before the temporary path is touched, since the folder comparison would
  // notice if these bytes changed.
  WriteWholeFile(tempPath, "mine");
  for (const std::string& spelling : {path, dir / "./run.vuxo"}) {
    const TestFile source(spelling);
    ExpectEveryRewriteRefused(vuxErrAlreadyOpen);
  }
  const TestFile other(dir / "other.vuxo");
  // The index name of an open file is as much taken as the file itself, though only the data file
  // was opened.
  for (const char* name : {"other.vuxo", "./other.vuxo", "other.vuxo_index"}) {
    tempPath = dir / name;
    ExpectEveryRewriteRefused(vuxErrAlreadyOpen);
  }
}

// A data file open where the source's index belongs comes up only after the checks of the source
// and the temporary path, and a conversion with nothing to do never comes to it.
TEST_F(Replacement, FindsAFileOpenAtTheIndexPathLast) {
  const TestFile atIndex(indexPath, vuxOpenModeCreateNew, vuxOpenFlagKeepPath);
  ExpectEveryRewriteRefused(vuxErrFileNotFound);
  // PutFragments removes whatever lies at the index path, so the refusal that follows rests on the
  // open handle and not on a file found on disk.
  PutFragments(3);
  ExpectEveryRewriteRefused(vuxErrAlreadyOpen);
  // The fragments are already in version 4713, so this conversion has nothing to do and succeeds
  // without a change to the folder.
  ExpectRefused(vuxOk, [&] { return Convert(vuxVersion4713); });
  // The index path is still taken here, but the bad temporary path is reported first.
  tempPath = path;
  ExpectEveryRewriteRefused(vuxErrBadArgument);
}

TEST_F(Replacement, ADumpSparesOpenFilesUnderAnySpellingToo) {
  PutFragments(3);
  const TestFile open(path);
  uint32_t handle = vuxNoId;
  VuxFileOpenInMemU((dir / "image").c_str(), false, nullptr, 0, &handle);
  const TestFile image(handle);
  // The dump must spare the index path of the open file too, not just its data.
  for (const std::string& target : {path, dir / "./run.vuxo", indexPath}) {
    SCOPED_TRACE(target);
    ExpectRefused(vuxErrAlreadyOpen,
                  [&] { return VuxFileInMemDumpToDiskU_NT(handle, target.c_str(), true); });
  }
}

TEST_F(Replacement, RefusesPathsThatLeadNowhere) {
  ExpectEveryRewriteRefused(vuxErrFileNotFound);
  PutFragments(3);
  EXPECT_EQ(VuxFileDefragmentU_NT(nullptr, tempPath.c_str()), vuxErrBadPath);
  EXPECT_EQ(VuxFileDefragmentA_NT(path.c_str(), nullptr), vuxErrBadPath);
  EXPECT_EQ(VuxFileDefragmentU_NT("", tempPath.c_str()), vuxErrBadPath);

  // A folder at the temporary path is a failed file operation, while a missing parent folder is
  // reported like a missing source.
  fs::create_directory(tempPath);
  ExpectEveryRewriteRefused(vuxErrFileOperation);
  tempPath = dir / "missing/temp";
  ExpectEveryRewriteRefused(vuxErrFileNotFound);
}

TEST_F(Replacement, DoesNotWriteThroughALinkAtTheTemporaryPath) {
  PutFragments(3);
  WriteWholeFile(dir / "other", "mine");
  fs::create_symlink("other", tempPath);
  ASSERT_EQ(Defragment(), vuxOk);
  EXPECT_EQ(ReadWholeFile(dir / "other"), "mine");
  // Had the link itself been moved into place, the source would now be a link to the other file.
  EXPECT_FALSE(fs::is_symlink(path));
}

TEST_F(Replacement, AWriteThatFailsLeavesTheSourceAsItWas) {
  PutFragments(100);
  Open();
  // The snapshot is taken after Open, so an index made by opening is part of what the failed write
  // must leave alone.
  const auto before = ReadFolder(dir);
  const auto defragment = [&] { VuxFileDefragmentU(path.c_str(), tempPath.c_str()); };
  EXPECT_EQ(CodeOnFullDisk(300, defragment), vuxErrWrite);
  EXPECT_EQ(ReadFolder(dir), before);
}

// What would keep the old index from giving way is found before the copy is written.
TEST_F(Replacement, AnIndexThatWouldStayKeepsTheOldDataBesideIt) {
  PutFragments(3);
  WriteWholeFile(tempPath, "mine");
  // The obstacles are kept as functions because they all occupy the same path: each is made, tried
  // and removed before the next.
  const std::pair<const char*, std::function<void()>> obstacles[] = {
      {"folder", [&] { fs::create_directory(indexPath); }},
      {"full folder", [&] { fs::create_directories(indexPath + "/not empty"); }},
      {"pipe", [&] { MakePipe(indexPath); }},
      {"socket", [&] { MakeSocket(indexPath); }},
      {"link to a device", [&] { fs::create_symlink("/dev/null", indexPath); }},
      {"link loop", [&] { fs::create_symlink(fs::path(indexPath).filename(), indexPath); }},
  };
  for (const auto& [obstacle, makeObstacle] : obstacles) {
    SCOPED_TRACE(obstacle);
    makeObstacle();
    // Opening a pipe blocks until its other end is opened, so a rewrite that opened the index path
    // to examine it could hang instead of failing.
    EXPECT_FALSE(WaitsOnPipe(indexPath, [&] { ExpectEveryRewriteRefused(vuxErrFileOperation); }));
    // This deletes the full folder with its contents, and deletes links without following them, so
    // /dev/null is not touched.
    fs::remove_all(indexPath);
  }
}

TEST_F(Replacement, NeverWaitsOnAPipe) {
  PutFragments(3);
  const std::string before = ReadWholeFile(path);
  MakePipe(indexPath);
  // It stays in the way of the new index, as a folder would.
  const std::function<int32_t()> rewrites[] = {[&] { return Defragment(); },
                                               [&] { return Delete("g", {}, 0, 1); },
                                               [&] { return Convert(vuxVersion4712); }};
  for (const auto& rewrite : rewrites) {
    EXPECT_FALSE(WaitsOnPipe(indexPath, [&] { EXPECT_EQ(rewrite(), vuxErrFileOperation); }));
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_TRUE(IsPipe(indexPath));
  }

  fs::remove(indexPath);
  // Now the source itself is the pipe. The fixture's indexPath was computed once from the first
  // path and does not follow this change.
  path = indexPath;
  MakePipe(path);
  EXPECT_FALSE(WaitsOnPipe(path, [&] { ExpectEveryRewriteRefused(vuxErrFileOperation); }));
  uint8_t needed = 0;
  EXPECT_FALSE(WaitsOnPipe(path, [&] {
    EXPECT_EQ(VuxIsDefragmentNeededU_NT(path.c_str(), &needed, 0, 0.5, 0), vuxErrFileOperation);
  }));
}

// If either path cannot be examined the answer is false, which makes the caller skip its test
// instead of failing it.
bool AreOnDifferentDevices(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev != second.st_dev;
}

TEST_F(Replacement, CopiesAcrossFileSystems) {
  // A rename cannot cross file systems, so the finished copy has to be copied into the source's
  // folder before it can take the source's place.
  const TempDir elsewhere(GetFastFolder());
  if (!AreOnDifferentDevices(elsewhere.path(), dir.path())) GTEST_SKIP() << "no second file system";
  tempPath = elsewhere / "temp";
  TestFile file(path);
  file.Obj("/'g'");
  file.Append("/'g'/'c'", Ramp<double>(200'000));
  file.Flush();
  file.Close();
  // A file of the user's with a name that looks like a spare copy must survive, and no helper file
  // may be left beside it.
  WriteWholeFile(path + "_copy1", "mine");

  ASSERT_EQ(Delete("g", {}, 0, 5), vuxOk);
  EXPECT_THAT(ReadFolder(dir), ElementsAre(Key("run.vuxo"), testing::Pair("run.vuxo_copy1", "mine"),
                                           Key("run.vuxo_index")));
  EXPECT_FALSE(Exists(tempPath));
  // The first five of the 200,000 values are gone, so 199,995 remain and they start at 5.
  EXPECT_EQ(Open().Read<double>("/'g'/'c'"), Ramp<double>(199'995, 5));
}

}  // namespace
}  // namespace vuxo::test
