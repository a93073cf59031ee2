/*
 * Exercises the storage that keeps a whole file in memory, called the image here. An image starts
 * from given bytes, from a disk file or from a part of one, grows in blocks as it is written and
 * reaches the disk when it is dumped. The tests follow that path and check at each stage which
 * sizes, positions and targets are refused and what is left on disk after a refusal.
 */
#include "source/storage/in_memory_file.h"

#include "tests/storage/storage_fixture.h"
#include "tests/support/pipe.h"

namespace vuxo::test {
namespace {

class InMemoryStorage : public StorageTest {
 protected:
  // The fixture owns the image, and the next successful call replaces it, so a reference from an
  // earlier call must not be used after that. The cast relies on the in-memory flag choosing this
  // class.
  vuxFileInMemory& OpenImage(FileOpenInfo info = {}) {
    m_file = Open(vuxOpenFlagInMemory, vuxOpenModeCreateNew, info);
    return static_cast<vuxFileInMemory&>(*m_file);
  }

 private:
  std::unique_ptr<vuxFileHandle> m_file;
};

std::string Counting(size_t size) {
  std::string bytes;
  // Writes 0, 1, 2 and so on without gaps, as in "0123456789101112", and cuts off the excess. The
  // text has no short period, so bytes that land in the wrong place show.
  for (int number = 0; bytes.size() < size; ++number) bytes += std::to_string(number);
  return bytes.substr(0, size);
}

TEST_F(InMemoryStorage, StartsAsACopyOfBytesOrOfAWindow) {
  EXPECT_EQ(ReadAll(OpenImage({false, "abcdef", 4})), "abcd");
  // The size is refused before that many bytes are read, since the source has nowhere near as
  // many.
  EXPECT_EQ(CodeOf([&] { OpenImage({false, "", uint64_t{1} << 32}); }), vuxErrTooLarge);
  EXPECT_EQ(CodeOf([&] { OpenImage({true, path.c_str()}); }), vuxErrFileNotFound);

  WriteWholeFile(path, "0123456789");
  EXPECT_EQ(ReadAll(OpenImage({true, path.c_str()})), "0123456789");
  EXPECT_EQ(ReadAll(OpenImage({true, path.c_str(), 0, 2, 3})), "234");
  // A window that starts behind the ten bytes is empty, not an error.
  EXPECT_EQ(ReadAll(OpenImage({true, path.c_str(), 0, 20, 3})), "");
}

TEST_F(InMemoryStorage, ASourceThatEndsEarlyIsAnError) {
  // A file of the kernel's that states the size of a page and holds a few bytes.
  const char* source = "/sys/devices/system/cpu/online";
  // Skipped where the source is missing or holds as many bytes as it states, as nothing would end
  // early.
  if (!Exists(source) || std::filesystem::file_size(source) <= ReadWholeFile(source).size()) {
    GTEST_SKIP();
  }
  EXPECT_EQ(CodeOf([&] { OpenImage({true, source}); }), vuxErrRead);
}

TEST_F(InMemoryStorage, BlocksOfDifferentSizesAreOneFile) {
  std::string expected(700, '.');
  vuxFileInMemory& image = OpenImage({false, expected.data(), expected.size()});
  image.SetBlockSize(1024);
  // The first write covers the last ten given bytes and goes on to 3190, the second overlaps it
  // and ends at 5500, and the third starts at 700 + 1024, one block behind the given bytes.
  for (const size_t position : {690u, 3000u, 1724u}) {
    EXPECT_EQ(Write(image, position, Counting(2500)), vuxOk);
    // At the end of the string fewer than 2500 characters are replaced, so it grows just as the
    // image does.
    expected.replace(position, 2500, Counting(2500));
  }
  EXPECT_EQ(ReadAll(image), expected);
  // Writing at the end appends, but one byte further would leave a gap.
  EXPECT_EQ(Write(image, expected.size() + 1, "x"), vuxErrEndOfData);

  image.TrimFile(3001);
  // Trimming can't lengthen the image, not even by one byte.
  EXPECT_EQ(CodeOf([&] { image.TrimFile(3002); }), vuxErrEndOfData);
  image.DumpToDisk(path, false);
  EXPECT_EQ(ReadWholeFile(path), expected.substr(0, 3001));
}

TEST_F(InMemoryStorage, TheBlockSizeIsFixedByTheFirstWrite) {
  vuxFileInMemory& image = OpenImage();
  const auto set = [&](uint64_t size) { return CodeOf([&] { image.SetBlockSize(size); }); };
  EXPECT_EQ(image.blockSize(), 10485760u);
  EXPECT_EQ(set(1023), vuxErrBadBlockSize);
  EXPECT_EQ(set(0x40000001), vuxErrBadBlockSize);
  // Both limits are allowed themselves: 1024 and 0x40000000.
  EXPECT_EQ(set(0x40000000), vuxOk);
  EXPECT_EQ(set(1024), vuxOk);
  Write(image, 0, "x");
  // Setting the size that is already in use changes nothing, so it is accepted even after the
  // write.
  EXPECT_EQ(set(1024), vuxOk);
  EXPECT_EQ(set(2048), vuxErrBlockSizeFixed);
}

TEST_F(InMemoryStorage, ADumpReplacesAFileAndItsIndexOnlyWhenAsked) {
  vuxFileInMemory& image = OpenImage({false, "new", 3});
  WriteWholeFile(path, "older");
  WriteWholeFile(GetIndexPath(path), "index");
  EXPECT_EQ(CodeOf([&] { image.DumpToDisk(path, false); }), vuxErrDumpTargetExists);
  EXPECT_EQ(ReadWholeFile(path), "older");
  image.DumpToDisk(path, true);
  EXPECT_EQ(ReadWholeFile(path), "new");
  // The old index described the replaced file, so it has to go with it.
  EXPECT_FALSE(Exists(GetIndexPath(path)));
}

TEST_F(InMemoryStorage, AFailedDumpSaysWhy) {
  vuxFileInMemory& image = OpenImage({false, "image", 5});
  const auto dump = [&](const std::string& to) {
    return CodeOf([&] { image.DumpToDisk(to, true); });
  };
  EXPECT_EQ(dump(""), vuxErrBadPath);
  EXPECT_EQ(dump("/"), vuxErrBadPath);
  EXPECT_EQ(dump(dir / "no/folder"), vuxErrFileOperation);
  // Only three of the five bytes fit. The cut file is removed again.
  EXPECT_EQ(CodeOnFullDisk(3, [&] { image.DumpToDisk(path, true); }), vuxErrWrite);
  EXPECT_FALSE(Exists(path));

  // The image would never reach a file.
  const std::string pipe = dir / "pipe";
  MakePipe(pipe);
  // Opening a pipe for writing normally waits until someone reads it, so the dump has to refuse it
  // before that.
  EXPECT_FALSE(WaitsOnPipe(pipe, [&] {
    EXPECT_EQ(dump(pipe), vuxErrFileOperation);
    EXPECT_EQ(CodeOf([&] { image.DumpToDisk(pipe, false); }), vuxErrDumpTargetExists);
  }));
  EXPECT_TRUE(IsPipe(pipe));

  for (const char* inside : {"", "/occupied"}) {
    // A directory stands where the index would be, first empty and then with something in it.
    // Neither is deleted, and the dump reports that it remains.
    std::filesystem::create_directories(GetIndexPath(path) + inside);
    EXPECT_EQ(dump(path), vuxErrDumpIndexRemains) << inside;
    EXPECT_TRUE(std::filesystem::is_directory(GetIndexPath(path) + inside)) << inside;
  }
}

}  // namespace
}  // namespace vuxo::test
