// A read of many channels at once while memory is short.
#include <gtest/gtest.h>

#include "tests/support/short_memory.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

// So many channels that the reader would take a block of 4 MiB for them, 1 KiB for each, were it to
// be had. A read that its smallest block, of 256 KiB, serves must not fail for want of a larger
// one, not even when memory is too short for an eighth of the one it wants.
TEST(ReadOfManyChannels, MakesDoWithTheSmallestBlock) {
  constexpr uint32_t kChannelCnt = 4096, kRowCnt = 20;
  constexpr size_t kWantedBlock = size_t{kChannelCnt} * 1024;
  const auto channel = [](uint32_t c) { return "/'g'/'" + std::to_string(c) + "'"; };
  const auto value = [](uint32_t c, uint32_t row) { return c * 10.0 + row; };
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "rows.vuxo";
  {
    TestFile file(path);
    for (uint32_t row = 0; row < kRowCnt; ++row) {
      for (uint32_t c = 0; c < kChannelCnt; ++c) file.Append<double>(channel(c), {value(c, row)});
      file.Flush();
    }
  }

  TestFile file(path, vuxOpenModeRead);
  file.Load();
  std::vector<std::vector<double>> read(kChannelCnt, std::vector<double>(kRowCnt, -1));
  std::vector<void*> destinations;
  for (std::vector<double>& values : read) destinations.push_back(values.data());
  {
    const ShortMemory memory(kWantedBlock / 8 - 1);
    ASSERT_EQ(VuxFileBufReadMulti_NT(destinations.data(), 0, kRowCnt, file.handle()), vuxOk);
  }
  for (uint32_t c = 0; c < kChannelCnt; ++c) {
    for (uint32_t row = 0; row < kRowCnt; ++row) ASSERT_EQ(read[c][row], value(c, row)) << c;
  }
}

}  // namespace
}  // namespace vuxo::test
