/*
 * Exercises a window: a part of a disk file that behaves as a file of its own. Positions count
 * from the start of the window, so the tests compare what the handle reads with what the whole
 * disk file holds. A window inside the file can't grow over the bytes behind it, while one that
 * reaches the end can append.
 */
#include "tests/storage/storage_fixture.h"

namespace vuxo::test {
namespace {

class PartialStorage : public StorageTest {
 protected:
  // Each digit equals its offset, so what is read names its own place.
  void SetUp() override { WriteWholeFile(path, "0123456789"); }

  std::unique_ptr<vuxFileHandle> OpenWindow(uint64_t offset, uint64_t length,
                                            uint32_t mode = vuxOpenModeReadWrite) const {
    return Open(vuxOpenFlagPartial, mode, {false, nullptr, 0, offset, length});
  }
};

TEST_F(PartialStorage, TheWindowIsFittedToTheDiskFile) {
  EXPECT_EQ(ReadAll(*OpenWindow(2, 3)), "234");
  EXPECT_EQ(ReadAll(*OpenWindow(7, FileOpenInfo::kToTheEnd)), "789");
  // The sum of offset and length overflows, and still the window is only fitted to nothing.
  EXPECT_EQ(ReadAll(*OpenWindow(UINT64_MAX, UINT64_MAX)), "");
}

TEST_F(PartialStorage, BytesOutsideTheWindowAreSafe) {
  const auto file = OpenWindow(2, 3);
  EXPECT_EQ(Write(*file, 1, "ab"), vuxOk);
  // The window has bytes 2 to 4, so three bytes from 1 would run into byte 5 of the disk file.
  EXPECT_EQ(Write(*file, 1, "XYZ"), vuxErrWrite);
  EXPECT_EQ(CodeOf([&] { file->TrimFile(4); }), vuxErrEndOfData);
  // Shortens the window only. The disk file keeps its length, and the cut part can't be written
  // again.
  file->TrimFile(1);
  EXPECT_EQ(ReadAll(*file), "2");
  EXPECT_EQ(Write(*file, 1, "X"), vuxErrWrite);
  EXPECT_EQ(ReadWholeFile(path), "012ab56789");
}

TEST_F(PartialStorage, AnEmptyWindowIsNoEmptyFile) {
  for (const uint32_t mode : {vuxOpenModeReadWrite, vuxOpenModeOpenOrCreate, vuxOpenModeReplace}) {
    const auto file = NewVuxFileHandle(vuxOpenFlagPartial);
    ASSERT_TRUE(file->CreateFile(path, mode));
    EXPECT_EQ(file->GetFileSize(), 0u);
    EXPECT_FALSE(file->IsEmptyDiskFile());
    EXPECT_EQ(Write(*file, 0, "X"), vuxErrWrite);
  }
  // Replacing empties the window, not the disk file.
  EXPECT_EQ(OpenWindow(2, 3, vuxOpenModeReplace)->GetFileSize(), 0u);
  EXPECT_EQ(ReadWholeFile(path), "0123456789");
}

TEST_F(PartialStorage, TrimmingCutsOffOnlyWhatWasAppended) {
  const auto file = OpenWindow(7, 3);
  EXPECT_EQ(Write(*file, 3, "ab"), vuxOk);
  // The disk file has twelve bytes, so one of the three still fits. The trim to 5 removes it.
  EXPECT_EQ(CodeOnFullDisk(13, [&] { file->InsertIntoFile(5, {"cde", 3}); }), vuxErrWrite);
  file->TrimFile(5);
  EXPECT_EQ(ReadWholeFile(path), "0123456789ab");
  EXPECT_EQ(Write(*file, 5, "cde"), vuxOk);
  EXPECT_EQ(ReadAll(*file), "789abcde");

  // Cuts the window to one byte but the disk file only back to its original ten.
  file->TrimFile(1);
  EXPECT_EQ(ReadAll(*file), "7");
  EXPECT_EQ(ReadWholeFile(path), "0123456789");
}

}  // namespace
}  // namespace vuxo::test
