/*
 * Exercises the storage that works directly on a disk file, from opening to writing and reading.
 * The tests compare three things: the error code of a call, the state of the handle afterwards and
 * the bytes that another reader finds at the path. Errors come either as exceptions, which CodeOf
 * turns into codes, or as a false from CreateFile.
 */
#include "source/storage/disk_file.h"

#include "tests/storage/storage_fixture.h"

namespace vuxo::test {
namespace {

using DiskStorage = StorageTest;

TEST_F(DiskStorage, EachModeTreatsMissingAndExistingFilesAsItSays) {
  const struct {
    uint32_t mode;
    int32_t whenMissing, whenExisting;
    // What the existing file holds after the open, whether that succeeded or not.
    const char* left;
  } cases[] = {{vuxOpenModeReadWrite, vuxErrFileNotFound, vuxOk, "old"},
               {vuxOpenModeOpenOrCreate, vuxOk, vuxOk, "old"},
               {vuxOpenModeReplace, vuxOk, vuxOk, ""},
               {vuxOpenModeCreateNew, vuxOk, vuxErrFileOperation, "old"},
               {vuxOpenModeRead, vuxErrFileNotFound, vuxOk, "old"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::filesystem::remove(path);
    EXPECT_EQ(CodeOf([&] { OpenDiskFile(path, c.mode); }), c.whenMissing);
    // A failed open must not leave an empty file behind.
    EXPECT_EQ(Exists(path), c.whenMissing == vuxOk);
    // The open above may have created the file, so its contents are set before the second try.
    WriteWholeFile(path, "old");
    EXPECT_EQ(CodeOf([&] { OpenDiskFile(path, c.mode); }), c.whenExisting);
    EXPECT_EQ(ReadWholeFile(path), c.left);
    EXPECT_EQ(CodeOf([&] { OpenDiskFile(dir.path(), c.mode); }), vuxErrFileOperation);
  }
}

TEST_F(DiskStorage, AReopenTakesEffectOnlyWhenItSucceeds) {
  WriteWholeFile(path, "old");
  const auto file = OpenDiskFile(path, vuxOpenModeRead);
  EXPECT_FALSE(file->CreateFile(dir / "missing", vuxOpenModeReadWrite));
  EXPECT_FALSE(file->CreateFile(dir.path(), vuxOpenModeRead));
  // The failed reopen for writing must not have changed the mode: the handle still reads the old
  // file and still refuses to write.
  EXPECT_NE(Write(*file, 0, "new"), vuxOk);
  EXPECT_EQ(ReadAll(*file), "old");

  EXPECT_TRUE(file->CreateFile(path, vuxOpenModeReadWrite));
  EXPECT_EQ(Write(*file, 0, "new"), vuxOk);
  EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST_F(DiskStorage, NothingIsWrittenThatCouldNotBeReadBack) {
  const auto file = OpenDiskFile(path, vuxOpenModeCreateNew);
  // Two bytes from one below the limit would end one past it.
  EXPECT_EQ(Write(*file, kMaxDiskFileSize - 1, "ab"), vuxErrTooLarge);
  // The end of this write wraps to 0 in 64 bits, so a plain comparison of the sum with the limit
  // would let it pass.
  EXPECT_EQ(Write(*file, UINT64_MAX, "a"), vuxErrTooLarge);
  EXPECT_TRUE(file->IsEmptyDiskFile());
  // One byte at the same position ends exactly at the limit, which is allowed.
  EXPECT_EQ(CodeOf([&] { file->CheckWritable(kMaxDiskFileSize - 1, 1); }), vuxOk);
  EXPECT_EQ(file->SetFilePointer(INT32_MAX, vuxSeekFromStart), kMaxDiskFileSize);
  EXPECT_EQ(CodeOf([&] { file->SetFilePointer(1, vuxSeekFromCurrent); }), vuxErrTooLarge);
}

TEST_F(DiskStorage, AWriteThatEndsEarlyIsAnError) {
  const auto file = OpenDiskFile(path, vuxOpenModeCreateNew);
  const ByteSpan pieces[] = {{"abc", 3}, {"def", 3}};
  // The disk takes four bytes: all of "abc" and the "d" of the second piece. They stay in the
  // file, although the call fails.
  EXPECT_EQ(CodeOnFullDisk(4, [&] { file->WriteFile(pieces, 2); }), vuxErrWrite);
  EXPECT_EQ(file->SetFilePointer(0, vuxSeekFromEnd), 4u);
  EXPECT_EQ(ReadWholeFile(path), "abcd");
}

TEST_F(DiskStorage, AReadThatTheDeviceFailsIsNoEndOfTheFile) {
  // The memory of this process reads as a file, and its first page is never mapped.
  const auto file = NewVuxFileHandle();
  if (!file->CreateFile("/proc/self/mem", vuxOpenModeRead)) GTEST_SKIP();
  char bytes[4];
  EXPECT_EQ(CodeOf([&] { file->ReadAt(0, bytes, sizeof bytes); }), vuxErrBadPath);
}

}  // namespace
}  // namespace vuxo::test
