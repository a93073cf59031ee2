// Chains of segments that another writer might have made.
#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

using Chains = BothOrdersTest;
// The parameter chooses the byte order of the builder b, so each test below runs once with false
// and once with true.
INSTANTIATE_TEST_SUITE_P(BigEndian, Chains, testing::Bool());

// The second segment keeps the list and appends Z, so its chunk is X, X, Y, Z even though its
// metadata names Z before X. The third starts a list of its own, Z then Y, in which X has no part.
TEST_P(Chains, AnObjectKeepsItsPlaceInTheListUntilANewListBegins) {
  TestFile file = Load(
      b.Segment({Entry(kX, 1), Entry(kY, 1)}, b.Values({1, 11})) +
      b.Segment({Entry(kZ, 1), Entry(kX, 2)}, b.Values({2, 3, 12, 21})).Toc(kSameList).Padding(5) +
      b.Segment({b.Entry(kZ, b.SameAsLast()), b.Entry(kY, b.SameAsLast())}, b.Values({22, 13})));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3}));
  EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12, 13}));
  EXPECT_EQ(file.Read<int32_t>(kZ), (Ints{21, 22}));
}

// One chunk is 8 bytes here, so 24 bytes of raw data make three chunks and an empty segment makes
// none.
TEST_P(Chains, ASegmentWithoutMetadataHoldsAsManyChunksAsItsLengthSays) {
  TestFile file = Load(b.Segment({Entry(kX, 1), Entry(kY, 1)}, b.Values({1, 11})) +
                       b.RawSegment(b.Values({2, 12, 3, 13, 4, 14})) + b.RawSegment("") +
                       b.RawSegment(b.Values({5, 15})));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12, 13, 14, 15}));
}

// While X has no raw data, a chunk is just the two values of Y, so 16 bytes hold two chunks. The
// repeated index at the end brings back the two values per chunk that X had in the first segment.
TEST_P(Chains, AnObjectWithoutRawDataGetsNoChunkUntilItHasAnIndexAgain) {
  TestFile file =
      Load(b.Segment({Entry(kX, 2), Entry(kY, 2)}, b.Values({1, 2, 11, 12})) +
           b.Segment({b.Entry(kX)}, b.Values({13, 14, 15, 16})).Toc(kSameList) +
           b.RawSegment(b.Values({17, 18})) +
           b.Segment({b.Entry(kX, b.SameAsLast())}, b.Values({3, 4, 19, 20})).Toc(kSameList));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4}));
  EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST_P(Chains, AShortLastChunkHoldsTheSameShareOfEveryChannel) {
  const FileBytes::Pieces entries{Entry(kX, 2), Entry(kY, 4)};
  // A whole chunk is 24 bytes and 12 remain after it. That half holds one X and two Y: 3, then 15
  // and 16.
  const SegmentBytes blocks = b.Segment(entries, b.Values({1, 2, 11, 12, 13, 14, 3, 15, 16}));
  {
    // The next 24 bytes are read as two chunks of the short layout, 4 | 17 18 and 5 | 19 20, not
    // as one whole chunk.
    TestFile file = Load(blocks + b.RawSegment(b.Values({4, 17, 18, 5, 19, 20})));
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  }
  {
    // A channel that has no share goes on in whole chunks.
    TestFile file = Load(b.Segment({Entry(kX, 4), Entry(kY, 1)}, b.Values({1, 2, 3, 4, 11, 5, 9})) +
                         b.RawSegment(b.Values({6, 12, 7, 13})));
    // Eight of 20 bytes remain, so X gets 4 * 8 / 20, rounded down to 1, and Y gets 0. The 9
    // belongs to nobody. Y then goes on with its whole count of 1, which makes the next chunks 6 |
    // 12 and 7 | 13.
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12, 13}));
  }
  {
    // However the divisions round, no channel has more there than in a whole chunk.
    using Bytes = std::vector<int8_t>;
    // Four of five bytes remain, where exact shares would be 2.4 and 1.6 values. X is expected to
    // get its full three and Y the one byte that is left.
    TestFile file =
        Load(b.Segment({b.Entry(kX, b.Idx(vuxTypeI8, 3)), b.Entry(kY, b.Idx(vuxTypeI8, 2))},
                       std::string{1, 2, 3, 11, 12, 4, 5, 6, 13}));
    EXPECT_EQ(file.Read<int8_t>(kX), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(file.Read<int8_t>(kY), (Bytes{11, 12, 13}));
  }
  // Interleaved data is cut by rows: 20 bytes hold two rows of 8, and the lone 3 of the unfinished
  // third row is dropped.
  TestFile rows = Load(b.Segment({Entry(kX, 3), Entry(kY, 3)}, b.Values({1, 11, 2, 12, 3}))
                           .Toc(toc::kUsual | toc::kInterleaved));
  EXPECT_EQ(rows.Read<int32_t>(kX), (Ints{1, 2}));
  EXPECT_EQ(rows.Read<int32_t>(kY), (Ints{11, 12}));
}

// What follows a short chunk without saying otherwise goes on in its layout, and a handle that
// writes more agrees with a fresh open.
TEST_P(Chains, ASegmentAfterAShortChunkGoesOnInItsLayout) {
  // Both layouts declare four values per channel and hold ten, so the last chunk has two of each.
  // The data that follows must be read two by two as well.
  const FileBytes::Pieces entries{Entry(kX, 4), Entry(kY, 4)};
  const SegmentBytes blocks = b.Segment(
      entries, b.Values({0, 1, 2, 3, 0, -1, -2, -3, 4, 5, 6, 7, -4, -5, -6, -7, 8, 9, -8, -9}));
  const std::string moreBlocks = b.Values({10, 11, -10, -11, 12, 13, -12, -13});
  const SegmentBytes rows =
      b.Segment(entries,
                b.Values({0, 0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7, 8, -8, 9, -9}))
          .Toc(toc::kUsual | toc::kInterleaved);
  const std::string moreRows = b.Values({10, -10, 11, -11, 12, -12, 13, -13});
  const auto site = b.StringProp("site", "north");
  // Names Y alone; X stays in the list because the segments that use this entry set kSameList.
  const std::string onlyY = b.Entry(kY, b.SameAsLast());

  // The five followers are raw data alone, metadata for another object, and a repeated index, with
  // the last two kinds of raw layout covered by the rows. Interleaving belongs to the segment, so
  // the followers of rows must set the flag again.
  for (const auto& [first, next] : std::vector<std::pair<SegmentBytes, SegmentBytes>>{
           {blocks, b.RawSegment(moreBlocks)},
           {blocks, b.Segment({b.Entry("/'g'", b.NoData(), {site})}, moreBlocks).Toc(kSameList)},
           {blocks, b.Segment({onlyY}, moreBlocks).Toc(kSameList)},
           {rows, b.RawSegment(moreRows).Toc(toc::kRawData | toc::kInterleaved)},
           {rows, b.Segment({onlyY}, moreRows).Toc(kSameList | toc::kInterleaved)}}) {
    TestFile file = Load(first + next);
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Appending after a short chunk checks that the writer counts on the layout the loader arrived
    // at; a wrong one would show in the values read from position 8 or in the fresh open.
    file.Append<int32_t>(kX, {14, 15});
    file.Append<int32_t>(kY, {-14, -15});
    file.Flush();
    EXPECT_EQ(file.Read<int32_t>(kY, 8), (Ints{-8, -9, -10, -11, -12, -13, -14, -15}));
    ExpectSameAsFreshOpen(file);
  }
}

TEST_P(Chains, ThereIsNoShortChunkBesideStrings) {
  // A chunk is 20 bytes: two end offsets, four letters and two numbers. The 16 bytes of the second
  // one hold both strings and one number completely, and still none of them counts.
  const std::string chunk = b.Strings({"ab", "cd"}) + b.Values({1, 2});
  TestFile file =
      Load(b.Segment({b.Entry(kY, b.StringIdx(2, 12)), Entry(kX, 2)}, chunk + chunk.substr(0, 16)));
  EXPECT_EQ(file.Read<std::string>(kY), (Texts{"ab", "cd"}));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2}));
}

TEST_P(Chains, EachSegmentHasItsOwnByteOrderAndInterleaving) {
  const FileBytes other{!b.isBigEndian};
  // The last segment repeats an index that was last given in the opposite byte order. The count of
  // two values carries over, but the values must be read in the order of the segment that holds
  // them.
  TestFile file =
      Load(b.Segment({Entry(kX, 2), Entry(kY, 2)}, b.Values({1, 2, 11, 12})) +
           other.RawSegment(other.Values({3, 4, 13, 14})) +
           b.RawSegment(b.Values({5, 15, 6, 16})).Toc(toc::kRawData | toc::kInterleaved) +
           other.Segment({other.Entry(kX, b.SameAsLast())}, other.Values({7, 8})));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(file.Read<int32_t>(kY), (Ints{11, 12, 13, 14, 15, 16}));
}

TEST_P(Chains, LaterPropertiesReplaceEarlierOnesInTheirPlace) {
  const auto with = [&](const FileBytes::Pieces& props) {
    return b.Segment({b.Entry(kX, b.NoData(), props)});
  };
  // The second segment gives "a" another type as well as another value, and the old text must not
  // survive beside it.
  TestFile file = Load(with({b.StringProp("a", "old"), b.StringProp("b", "kept")}) +
                       with({b.StringProp("c", "new"), b.Prop("a", vuxTypeI32, b.U32(5))}));
  EXPECT_EQ(file.Prop<int32_t>(kX, "a"), 5);
  EXPECT_EQ(file.Prop<std::string>(kX, "b"), "kept");
  // Properties are numbered from 1. Had the replacement been removed and added again, "b" would
  // stand here.
  EXPECT_EQ(PropInfo(file.handle(), file.Load(kX), 1).first, "a");
}

TEST_P(Chains, ARenamedObjectStaysInTheListOnce) {
  const auto toGroup = b.StringProp("QY_UpdateGroupName", "h");
  const auto toChannel = b.StringProp("QY_UpdateChannelName", "z");
  // After the renaming segment the list is h, z, y. The third segment must find z under its new
  // path and keep its place, so the chunk is 3 4 for z, 13 for y, and 21 for the channel that is
  // added at the end.
  TestFile file = Load(
      b.Segment({b.Entry("/'g'"), Entry(kX, 1), Entry(kY, 1)}, b.Values({1, 11})) +
      b.Segment({b.Entry("/'g'", b.NoData(), {toGroup}), b.Entry(kX, b.SameAsLast(), {toChannel})},
                b.Values({2, 12}))
          .Toc(kSameList) +
      b.Segment({Entry("/'h'/'z'", 2), Entry(kX, 1)}, b.Values({3, 4, 13, 21})).Toc(kSameList));
  EXPECT_THAT(file.Paths(), ElementsAre("/'h'", "/'h'/'z'", "/'h'/'y'", kX));
  EXPECT_EQ(file.Read<int32_t>("/'h'/'z'"), (Ints{1, 2, 3, 4}));
  EXPECT_EQ(file.Read<int32_t>("/'h'/'y'"), (Ints{11, 12, 13}));
  EXPECT_EQ(file.Read<int32_t>(kX), Ints{21}) << "a new channel under the old path";
  EXPECT_EQ(ValueFrom(VuxObjGetPropCnt, file.handle(), file.Load("/'h'/'z'")), 1u);
}

// Y has a sub-object, and neither of the two is listed, yet their three values stand before X in
// each chunk. Leaving them out of the chunk size would make X read a 9.
TEST_P(Chains, SubObjectsGoWithTheirChannelButTheirBytesCount) {
  const std::string sub = kY + "/'s'";
  TestFile file =
      Load(b.Segment({Entry(kY, 1), Entry(sub, 2), b.Entry("/'g'"), Entry(kX, 1)},
                     b.Values({9, 9, 9, 1})) +
           b.RawSegment(b.Values({9, 9, 9, 2})) +
           b.Segment({b.Entry(sub, b.SameAsLast()), Entry(kX, 1)}, b.Values({9, 9, 3})));
  EXPECT_THAT(file.Paths(), ElementsAre("/'g'", kX));
  // Positions count the listed objects alone, so X is at 1 although it came fourth in the
  // metadata.
  EXPECT_EQ(TextFrom(VuxFileGetObjPathU, file.handle(), 1u), kX);
  EXPECT_EQ(AppendCode(file, 4), vuxOk);
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4}));
  ExpectSameAsFreshOpen(file);
}

TEST_P(Chains, AChunkOfNoBytesHoldsNoValues) {
  // Zero values and five of type void both take no bytes, so chunk and row sizes are 0. The count
  // of chunks must not come from dividing the leftover bytes by that size.
  TestFile file = Load(b.Segment({Entry(kX, 0), b.Entry(kY, b.Idx(vuxTypeVoid, 5))}, "rest") +
                       b.RawSegment("more").Toc(toc::kRawData | toc::kInterleaved) + Plain({1}));
  EXPECT_EQ(file.Read<int32_t>(kX), Ints{1});
  EXPECT_THAT(file.Read<int32_t>(kY), IsEmpty());
}

TEST_F(FileTest, Version4712CountsWholeChunksOnly) {
  {
    // The 9 is half a chunk and is ignored. The layout stays at two values, so the four that
    // follow are two chunks.
    TestFile file =
        Load(b.Segment({Entry(kX, 2)}, b.Values({1, 2, 9})).Version(vuxVersion4712) +
             b.Segment({}, b.Values({3, 4, 5, 6})).Toc(kSameList).Version(vuxVersion4712));
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3, 4, 5, 6}));
  }
  // A cut is no short chunk: what is wholly there counts.
  const std::string cut =
      Plain({1, 2}).Version(vuxVersion4712) + Plain({3, 4}).Version(vuxVersion4712);
  // Removing four bytes takes away the 4 of the second segment, whose header still announces two
  // values.
  EXPECT_EQ(Load(cut.substr(0, cut.size() - 4)).Read<int32_t>(kX), (Ints{1, 2, 3}));
}

// Both files are loaded in stretches of a megabyte.
TEST_F(FileTest, HeadersMayStraddleAndExceedTheStretchesOfTheLoader) {
  // The text alone is longer than a stretch, so the header that holds it cannot fit into one.
  const std::string text(1100000, 't');
  std::string bytes = b.Segment({b.Entry(kX, b.NoData(), {b.StringProp("long", text)})});
  Ints expected;
  for (int32_t i = 0; i < 1200; ++i) {
    // The paddings alone add up to 1,081,200 bytes, enough to pass the end of another stretch, and
    // the odd length varies where headers lie.
    bytes += Plain({i}).Padding(901);
    expected.push_back(i);
  }
  TestFile file = Load(bytes);
  EXPECT_EQ(file.Read<int32_t>(kX), expected);
  // Compared inside EXPECT_TRUE so that a failure does not print more than a megabyte of text.
  EXPECT_TRUE(file.Prop<std::string>(kX, "long") == text);
  file.Close();
  EXPECT_EQ(OpenStatus(1.0, 9999), 0u);
}

}  // namespace
}  // namespace vuxo::test
