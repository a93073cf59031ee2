// Reading numbers: in windows, from one channel or from all, out of every kind of layout.
#include <array>
#include <cstring>

#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

constexpr char kUntouched = '\x5A';

// Builds a file of three channels of different widths, and remembers what they hold.
class NumberReads : public BothOrdersTest {
 protected:
  static constexpr size_t kChannelCnt = 3;
  using Counts = std::array<uint32_t, kChannelCnt>;

  void AddBlocks(const Counts& counts, uint32_t chunkCnt, size_t padding = 0) {
    std::string raw;
    for (uint32_t chunk = 0; chunk < chunkCnt; ++chunk) {
      for (size_t c = 0; c < kChannelCnt; ++c) AddValues(raw, c, counts[c]);
    }
    bytes += b.Segment(Entries(counts), raw).Padding(padding);
  }

  void AddRows(uint32_t rowsPerChunk, uint32_t rowCnt) {
    std::string raw;
    for (uint32_t row = 0; row < rowCnt; ++row) {
      for (size_t c = 0; c < kChannelCnt; ++c) AddValues(raw, c, 1);
    }
    bytes += b.Segment(Entries({rowsPerChunk, rowsPerChunk, rowsPerChunk}), raw)
                 .Toc(toc::kUsual | toc::kInterleaved);
  }

  // Each channel by itself and all together must deliver the window, and write nothing beyond it.
  void ExpectWindow(uint32_t handle, uint32_t first, uint32_t count) const {
    std::array<std::string, kChannelCnt> expected, together;
    std::array<void*, kChannelCnt> destinations;
    for (uint32_t c = 0; c < kChannelCnt; ++c) {
      const size_t size = SizeOf(kTypes[c]);
      const std::string due =
          values[c].substr(std::min(first * size, values[c].size()), count * size);
      expected[c] = due + std::string(size, kUntouched);
      together[c].assign(expected[c].size(), kUntouched);
      destinations[c] = together[c].data();

      std::string alone = together[c];
      uint32_t delivered = count;
      VuxObjRawGet(alone.data(), first, &delivered, handle, c, true);
      EXPECT_TRUE(delivered * size == due.size() && alone == expected[c])
          << "channel " << c << ", " << count << " from " << first;
    }
    VuxFileBufReadMulti(destinations.data(), first, count, handle);
    EXPECT_TRUE(together == expected) << count << " from " << first;
  }

  std::string bytes;
  std::array<std::string, kChannelCnt> values;  // in processor order

 private:
  static constexpr vuxDataType kTypes[] = {vuxTypeI16, vuxTypeComplex64, vuxTypeTime};
  static constexpr size_t kReversedTogether[] = {2, 4, 16};

  FileBytes::Pieces Entries(const Counts& counts) const {
    return {b.Entry(kX, b.Idx(kTypes[0], counts[0])), b.Entry(kY, b.Idx(kTypes[1], counts[1])),
            b.Entry(kZ, b.Idx(kTypes[2], counts[2]))};
  }

  void AddValues(std::string& raw, size_t channel, uint32_t count) {
    const size_t unit = kReversedTogether[channel];
    const size_t flip = b.isBigEndian != (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) ? unit - 1 : 0;
    std::string added(count * SizeOf(kTypes[channel]), '\0'), stored = added;
    for (size_t i = 0; i < added.size(); ++i) {
      m_noise = m_noise * 1664525 + 1013904223;
      added[i] = stored[i ^ flip] = static_cast<char>(m_noise >> 24);
    }
    values[channel] += added;
    raw += stored;
  }

  uint32_t m_noise = 0;
};
INSTANTIATE_TEST_SUITE_P(BigEndian, NumberReads, testing::Bool());

TEST_P(NumberReads, EveryWindowOfEveryFormOfIndex) {
  AddBlocks({2, 1, 3}, 3);  // chunks at equal distances
  for (const size_t padding : {0u, 7u, 1u}) AddBlocks({1, 2, 2}, 1, padding);  // a list
  AddBlocks({0, 2, 0}, 2);  // chunks without a seam
  AddRows(2, 5);            // with a short last chunk
  AddRows(1, 2);
  AddRows(2, 2);
  AddRows(2, 2);
  TestFile file = Load(bytes);
  file.Load();
  for (uint32_t first = 0; first < 29; ++first) {
    for (const uint32_t count : {0u, 1u, 2u, 3u, 7u, 40u})
      ExpectWindow(file.handle(), first, count);
  }
}

// Runs from 16 KB on are read directly, and others through blocks of 256 KB that end at gaps of
// more than 8 KB.
TEST_P(NumberReads, WindowsAcrossTheBlocksOfTheReader) {
  AddRows(5000, 12000);
  AddBlocks({3, 40000, 1023}, 1);
  AddBlocks({8192, 1, 1024}, 2);
  AddBlocks({1, 1, 600}, 30);
  AddBlocks({31, 17, 5}, 1000);
  Put(bytes);
  TestFile file(path);
  file.Load();
  for (const uint32_t first : {0u, 10081u, 11999u, 13022u, 28386u, 52001u}) {
    for (const uint32_t count : {2u, 1025u, 100000u}) ExpectWindow(file.handle(), first, count);
  }
}

// Rows of so many channels that each channel's values lie further apart than a gap that the reader
// skips, but close to the others'; beside them a channel of long chunks and a scaled one. The rows
// fill several blocks, and half the channels end a segment before the others.
TEST_P(NumberReads, ManyChannelsWhoseValuesLieFarApart) {
  constexpr uint32_t kFarCnt = 1100, kRowCnt = 130, kLaterRowCnt = 20, kCloseCnt = 300;
  const auto far = [](uint32_t c) { return "/'g'/'far " + std::to_string(c) + "'"; };
  const std::string close = "/'g'/'close'", scaled = "/'g'/'scaled'";
  const auto farValue = [](uint32_t c, uint32_t row) { return c * 1000.0 + row; };
  const auto closeValue = [](uint32_t i) { return static_cast<int16_t>(i * 7); };
  const auto rowsOf = [&](uint32_t c) { return c % 2 == 0 ? kRowCnt + kLaterRowCnt : kRowCnt; };
  const auto bytesOf = [](auto value) {
    std::string held(sizeof value, '\0');
    std::memcpy(held.data(), &value, sizeof value);
    return held;
  };

  const auto segment = [&](uint32_t firstRow, uint32_t rowCnt, uint32_t step) {
    FileBytes::Pieces entries = {b.Entry(close, b.Idx(vuxTypeI16, kCloseCnt)),
                                 b.Entry(scaled, b.Idx(vuxTypeI32, 1))};
    for (uint32_t c = 0; c < kFarCnt; c += step)
      entries.push_back(b.Entry(far(c), b.Idx(vuxTypeDouble, 1)));
    std::string raw;
    for (uint32_t row = firstRow; row < firstRow + rowCnt; ++row) {
      for (uint32_t i = 0; i < kCloseCnt; ++i) raw += b.Number(closeValue(row * kCloseCnt + i));
      raw += b.U32(row);
      for (uint32_t c = 0; c < kFarCnt; c += step) raw += b.Number(farValue(c, row));
    }
    return b.Segment(entries, raw);
  };
  Put(std::string() + segment(0, kRowCnt, 1) + segment(kRowCnt, kLaterRowCnt, 2));
  {
    TestFile file(path, vuxOpenModeReadWrite);
    int32_t scale = 0;
    VuxScaleCreateLinear(vuxScaleInputRaw, file.handle(), file.Obj(scaled), &scale, 2, 1);
    file.Flush();
  }

  TestFile file(path, vuxOpenModeRead);
  file.Load();
  for (const auto& [first, count] : {std::pair{0U, 200U}, {37U, 100U}, {128U, 5U}}) {
    std::vector<std::string> expected, read;
    for (const std::string& objPath : file.ActivePaths()) {
      std::string due;
      if (objPath == close) {
        for (uint32_t i = first; i < first + count; ++i) due += bytesOf(closeValue(i));
      } else if (objPath == scaled) {
        for (uint32_t row = first; row < std::min(first + count, kRowCnt + kLaterRowCnt); ++row) {
          due += bytesOf(row * 2.0 + 1);
        }
      } else if (objPath.find("far") != std::string::npos) {
        const auto c = static_cast<uint32_t>(std::stoul(objPath.substr(objPath.find("far") + 4)));
        for (uint32_t row = first; row < std::min(first + count, rowsOf(c)); ++row) {
          due += bytesOf(farValue(c, row));
        }
      } else {
        continue;
      }
      expected.push_back(due + std::string(16, kUntouched));
      read.emplace_back(expected.back().size(), kUntouched);
    }
    std::vector<void*> destinations;
    for (std::string& destination : read) destinations.push_back(destination.data());
    VuxFileBufReadMulti(destinations.data(), first, count, file.handle());
    ASSERT_EQ(read.size(), kFarCnt + 2);
    for (size_t i = 0; i < read.size(); ++i) {
      ASSERT_EQ(read[i], expected[i]) << "destination " << i << ", " << count << " from " << first;
    }
  }
}

TEST_P(NumberReads, AFileThatHasShrunkFailsTheRead) {
  for (const uint32_t count : {3u, 5000u}) {
    const std::string whole = Plain(Ints(count, 1));
    TestFile file = Load(whole);
    std::filesystem::resize_file(path, whole.size() - 5);
    EXPECT_EQ(CodeOf([&] { file.Read<int32_t>(kX); }), vuxErrRead);
    EXPECT_EQ(CodeOf([&] { file.Read<int32_t>(kX, count - 1); }), vuxErrEndOfData);
    EXPECT_EQ(file.Read<int32_t>(kX, 0, count - 2), Ints(count - 2, 1));

    Ints all(count);
    void* destination = all.data();
    file.Load();
    EXPECT_EQ(VuxFileBufReadMulti_NT(&destination, 0, count, file.handle()), vuxErrRead);
  }
}

TEST_P(NumberReads, WhatIsNoNumberIsRefusedBeforeAnythingIsDelivered) {
  const std::pair<std::string, int32_t> cases[] = {
      {b.StringIdx(1, 10), vuxErrStringsNotAllowed},
      {b.Idx(vuxTypeExtended, 1), vuxErrTypeNotStorable},
      {b.Idx(0xA0001, 1), vuxErrUnknownType},
      {b.Idx(vuxTypeI16, 5, 2), vuxErrDimensionTooLarge}};
  for (const auto& [idx, code] : cases) {
    TestFile file =
        Load(b.Segment({Entry(kX, 1), b.Entry(kY, idx)}, b.U32(1) + b.Strings({"abcdef"})));
    int32_t untouched[8] = {};
    void* destinations[] = {untouched, untouched + 1};
    uint32_t count = 1;
    EXPECT_EQ(VuxObjRawGet_NT(untouched, 0, &count, file.handle(), file.Load(kY), true), code);
    EXPECT_EQ(VuxFileBufReadMulti_NT(destinations, 0, 1, file.handle()), code);
    EXPECT_THAT(untouched, testing::Each(0));
  }
}

TEST_P(NumberReads, AMultiChannelReadGoesOnWithStagedValues) {
  TestFile file = Load(b.Segment({Entry(kX, 3), Entry(kY, 1)}, b.Values({1, 2, 3, 11})));
  file.Append<int32_t>(kX, {4, 5, 6});
  file.Obj("/'g'");  // takes no destination
  file.Append<int32_t>(kY, {12, 13, 14});
  VuxSetAPIFlags(0);
  int32_t x[4] = {}, y[4] = {};
  void* destinations[] = {x, y};
  VuxFileBufReadMulti(destinations, 2, 3, file.handle());
  EXPECT_THAT(x, ElementsAre(3, 4, 5, 0));
  EXPECT_THAT(y, ElementsAre(13, 14, 0, 0));

  VuxObjSetIdx(vuxTypeI32, 0, 1, 9, true, file.handle(), file.Obj(kY));
  EXPECT_EQ(VuxFileBufReadMulti_NT(destinations, 2, 3, file.handle()), vuxErrRead)
      << "declared values have no bytes";
}

TEST_P(NumberReads, AMultiChannelReadTakesPelkoOrPlainChannelsButNotBoth) {
  const std::string pelkoIdx = b.FormatChangingIdx(vuxTypePelkoRaw, 1, {{5, 0, 0, 0, 0}}, {4});
  TestFile file = Load(Plain({1}) + b.Segment({b.Entry(kY, pelkoIdx)}, b.U32(2)));
  double x = 0, y = 0;
  void* destinations[] = {&x, &y};
  file.Load();
  EXPECT_EQ(VuxFileBufReadMulti_NT(destinations, 0, 1, file.handle()), vuxErrMixedRawData);
}

}  // namespace
}  // namespace vuxo::test
