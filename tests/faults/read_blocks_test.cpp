// The reads of the data file that a read of short runs of values makes: blocks that hold many runs.
#include <gtest/gtest.h>

#include <vector>

#include "tests/faults/system_calls.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

// Two channels take turns in short chunks, without a gap: every block but the last is as long as
// the reader's window, even where the window ends in a chunk of the second channel.
TEST(ReadBlocks, ValuesThatLieCloseTogetherFillEveryBlock) {
  constexpr uint64_t kBlockSize = 256 * 1024;
  constexpr uint32_t kACnt = 501, kBCnt = 900, kChunkCnt = 468;
  constexpr uint64_t kRawSize = uint64_t{kChunkCnt} * (kACnt + kBCnt) * sizeof(double);
  const std::string a = "/'g'/'a'", b = "/'g'/'b'";
  const auto value = [](uint32_t channel, uint32_t i) { return channel * 1e6 + i; };
  const FileBytes& bytes = kLittleEndian;
  std::string raw;
  for (uint32_t chunk = 0; chunk < kChunkCnt; ++chunk) {
    for (uint32_t i = 0; i < kACnt; ++i) raw += bytes.Number(value(0, chunk * kACnt + i));
    for (uint32_t i = 0; i < kBCnt; ++i) raw += bytes.Number(value(1, chunk * kBCnt + i));
  }
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "turns.vuxo";
  WriteWholeFile(path, bytes.Segment({bytes.Entry(a, bytes.Idx(vuxTypeDouble, kACnt)),
                                      bytes.Entry(b, bytes.Idx(vuxTypeDouble, kBCnt))},
                                     raw));

  TestFile file(path, vuxOpenModeRead);
  file.Load();
  std::vector<std::vector<double>> read = {std::vector<double>(kChunkCnt * kACnt, -1),
                                           std::vector<double>(kChunkCnt * kBCnt, -1)};
  void* destinations[] = {read[0].data(), read[1].data()};
  std::vector<size_t> sizes;
  gSystem.readSizes = &sizes;
  VuxFileBufReadMulti(destinations, 0, kChunkCnt * kBCnt, file.handle());
  gSystem.readSizes = nullptr;
  ASSERT_EQ(sizes.size(), (kRawSize + kBlockSize - 1) / kBlockSize);
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], kBlockSize) << "read " << i;
  for (uint32_t channel = 0; channel < 2; ++channel) {
    for (uint32_t i = 0; i < read[channel].size(); ++i) {
      ASSERT_EQ(read[channel][i], value(channel, i)) << channel;
    }
  }
}

// One channel whose chunks lie apart by the chunks of another: a gap of up to 8 KiB is read over,
// and one that is larger by more than a cell of the reader's table ends the block.
TEST(ReadBlocks, GapsBetweenTheChunksOfOneChannel) {
  constexpr uint32_t kValueCnt = 500, kChunkCnt = 100;
  const FileBytes& bytes = kLittleEndian;
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "gaps.vuxo";
  const struct {
    uint32_t gapValueCnt;
    size_t readCnt;
  } cases[] = {
      {950, 5},           // 7600 bytes: read over, a block for each window
      {1163, kChunkCnt},  // 9304 bytes: each chunk is read by itself
  };
  for (const auto& c : cases) {
    std::string raw;
    for (uint32_t chunk = 0; chunk < kChunkCnt; ++chunk) {
      for (uint32_t i = 0; i < kValueCnt; ++i) {
        raw += bytes.Number(static_cast<double>(chunk * kValueCnt + i));
      }
      raw += std::string(c.gapValueCnt * sizeof(double), '\0');
    }
    WriteWholeFile(path,
                   bytes.Segment({bytes.Entry("/'g'/'a'", bytes.Idx(vuxTypeDouble, kValueCnt)),
                                  bytes.Entry("/'g'/'b'", bytes.Idx(vuxTypeDouble, c.gapValueCnt))},
                                 raw));
    TestFile file(path, vuxOpenModeRead);
    const uint32_t id = file.Load("/'g'/'a'");
    std::vector<double> read(kChunkCnt * kValueCnt, -1);
    std::vector<size_t> sizes;
    gSystem.readSizes = &sizes;
    uint32_t count = kChunkCnt * kValueCnt;
    VuxObjRawGet(read.data(), 0, &count, file.handle(), id, 1);
    gSystem.readSizes = nullptr;
    EXPECT_EQ(sizes.size(), c.readCnt) << c.gapValueCnt;
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(read[i], i) << c.gapValueCnt;
    ASSERT_EQ(count, kChunkCnt * kValueCnt);
  }
}

}  // namespace
}  // namespace vuxo::test
