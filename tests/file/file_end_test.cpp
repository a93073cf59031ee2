// Files that do not end where their last segment does.
#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

using FileEnd = BothOrdersTest;
INSTANTIATE_TEST_SUITE_P(BigEndian, FileEnd, testing::Bool());

// Of the values at these positions, those among the first `presentCnt`.
Ints Below(Ints positions, size_t presentCnt) {
  positions.erase(
      std::lower_bound(positions.begin(), positions.end(), static_cast<int32_t>(presentCnt)),
      positions.end());
  return positions;
}

TEST_P(FileEnd, ACutOrOpenSegmentHoldsTheValuesThatAreWhollyThere) {
  const std::string raw = b.Values({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  const SegmentBytes blocks = b.Segment({Entry(kX, 2), Entry(kY, 2)}, raw);
  const SegmentBytes rows = blocks.Toc(toc::kUsual | toc::kInterleaved);
  const struct {
    std::string bytes;
    Ints x, y;
  } cases[] = {{blocks, {0, 1, 4, 5, 8}, {2, 3, 6, 7, 9}},  // its last chunk is known to be short
               {blocks.Open(), {0, 1, 4, 5, 8, 9}, {2, 3, 6, 7}},
               {rows, {0, 2, 4, 6, 8}, {1, 3, 5, 7, 9}},
               {rows.Open(), {0, 2, 4, 6, 8}, {1, 3, 5, 7, 9}}};
  for (const auto& c : cases) {
    for (size_t present = 0; present < raw.size(); present += 3) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", " << present << " bytes");
      const std::string bytes = c.bytes.substr(0, c.bytes.size() - raw.size() + present);
      TestFile file = Load(bytes);
      EXPECT_EQ(file.Read<int32_t>(kX), Below(c.x, present / 4));
      EXPECT_EQ(file.Read<int32_t>(kY), Below(c.y, present / 4));
      EXPECT_EQ(AppendCode(file, 1), vuxErrLastSegmentIncomplete);
      EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushFinish, file.handle()), vuxOk);  // it completes nothing
      file.Close();
      EXPECT_EQ(ReadWholeFile(path), bytes);
    }
  }
}

TEST_P(FileEnd, StringsAndPelkoDataCountByWholeChunks) {
  const std::string strings = b.Strings({"ab", "cd"});
  const std::string pelkoIdx = b.FormatChangingIdx(vuxTypeI32, 2, {{5, 0, 0, 0, 0}}, {4});
  const std::string files[] = {b.Segment({b.Entry(kX, b.StringIdx(2, 12))}, strings + strings),
                               b.Segment({b.Entry(kX, pelkoIdx)}, b.Values({1, 2, 3, 4}))};
  for (const std::string& bytes : files) {
    TestFile file = Load(bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(ValueFrom(VuxObjRawGetCntAll, file.handle(), file.Load(kX)), 2u);
  }
}

// Padding tells of advanced I/O, whose last bytes may as well be a short chunk.
TEST_P(FileEnd, AnOpenSegmentWithPaddingHoldsWholeChunksOnly) {
  TestFile file = Load(
      b.Segment({Entry(kX, 2), Entry(kY, 2)}, b.Values({1, 2, 11, 12, 3, 13})).Padding(8).Open());
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2}));
  EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12}));
}

TEST_P(FileEnd, ACutFileCanBeDefragmentedAndAppendedTo) {
  const std::string bytes = Plain({1}) + Plain({2, 3, 4});
  Put(bytes.substr(0, bytes.size() - 2));
  VuxFileDefragmentU(path.c_str(), (dir / "temp").c_str());
  TestFile file(path);
  EXPECT_EQ(AppendCode(file, 5), vuxOk);
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 5}));
}

TEST_P(FileEnd, AFileCutInsideAHeaderIsRefusedAndLeftAlone) {
  const SegmentBytes first = Plain({1}), second = Plain({2});
  for (size_t present = 1; present < second.indexBytes().size(); ++present) {
    const std::string bytes = first.bytes() + second.bytes().substr(0, present);
    const int32_t code = present < 28 ? vuxErrDamaged : vuxErrTooLarge;
    Put(bytes);
    EXPECT_EQ(OpenCode(), code) << present;
    EXPECT_FALSE(Exists(indexPath));
    WriteWholeFile(indexPath, first.indexBytes() + second.indexBytes());
    EXPECT_EQ(OpenCode(), code) << present;
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

TEST_P(FileEnd, ZerosBehindTheChainMakeWayForTheNextSegment) {
  for (const size_t zeroCnt : {1u, 5000u}) {
    const std::string bytes = Plain({1, 2}).bytes() + std::string(zeroCnt, '\0');
    Load(bytes).Close();
    EXPECT_EQ(ReadWholeFile(path), bytes) << "only a write cuts them off";
    TestFile file = Load(bytes);
    EXPECT_EQ(AppendCode(file, 3), vuxOk);
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3}));
    ExpectSameAsFreshOpen(file);
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), Plain({1, 2}) + Plain({3}));
  }
}

TEST_P(FileEnd, WhatLiesBehindZerosIsNeverWrittenOver) {
  TestFile file = Load(Plain({1}).bytes() + std::string(1100000, '\0') + Plain({2}));
  EXPECT_EQ(file.Read<int32_t>(kX), Ints{1});
  EXPECT_EQ(AppendCode(file, 3), vuxErrLastSegmentIncomplete);
}

}  // namespace
}  // namespace vuxo::test
