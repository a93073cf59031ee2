// Nothing in a file is trusted.
#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

using Damage = BothOrdersTest;
INSTANTIATE_TEST_SUITE_P(BigEndian, Damage, testing::Bool());

TEST_P(Damage, InAHeaderFailsTheOpenWithItsCode) {
  constexpr uint32_t kRows = toc::kUsual | toc::kInterleaved;
  const auto block = [&](const std::string& metadata) {
    // What an overrun of the block would find looks sound.
    return SegmentBytes(b, toc::kUsual, metadata, Entry(kY, 1));
  };
  const std::string start = b.U32(1) + b.Text(kX);
  const struct {
    const char* what;
    std::string segment;
    int32_t code;
  } cases[] = {
      {"tag", "VUXM" + Plain({1}).bytes().substr(4), vuxErrDamaged},
      {"XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", vuxErrXmlFile},
      {"old version", Plain({1}).Version(4711), vuxErrVersionTooOld},
      {"new version", Plain({1}).Version(4714), vuxErrVersionTooNew},
      {"other version", Plain({1}).Version(4712), vuxErrNotSupported},
      {"raw data behind the segment", Plain({1}).NextOffset(8), vuxErrDamaged},
      {"raw data behind a segment that zeros follow", b.Segment({}).NextOffset(0), vuxErrDamaged},
      {"no object count", block(""), vuxErrDamaged},
      {"object count", block(b.U32(2) + Entry(kX, 1)), vuxErrDamaged},
      {"path length", block(b.U32(1) + b.U32(UINT32_MAX)), vuxErrTooLarge},
      {"property count", block(start + b.NoData() + b.U32(UINT32_MAX)), vuxErrDamaged},
      {"half an index", block(start + b.U32(20) + b.U32(vuxTypeI32)), vuxErrDamaged},
      {"path", b.Segment({b.Entry("/'g'x")}), vuxErrBadObject},
      {"data type", b.Segment({b.Entry(kZ, b.Idx(12, 1))}), vuxErrUnknownType},
      {"change of type", b.Segment({b.Entry(kX, b.Idx(vuxTypeU32, 1))}), vuxErrTypeMismatch},
      {"change of dimension", b.Segment({b.Entry(kX, b.Idx(vuxTypeI32, 1, 2))}),
       vuxErrDimensionMismatch},
      {"last index of no object", b.Segment({b.Entry(kZ, b.SameAsLast())}), vuxErrBadObject},
      {"last index of an object without", b.Segment({b.Entry(kY, b.SameAsLast())}), vuxErrDamaged},
      {"two indexes", b.Segment({Entry(kX, 1), Entry(kX, 1)}), vuxErrDamaged},
      {"size of a channel", b.Segment({Entry(kX, 1ULL << 62)}), vuxErrDamaged},
      {"size of a chunk", b.Segment({Entry(kX, 1ULL << 61), Entry(kY, 1ULL << 61)}), vuxErrDamaged},
      {"rows of unequal channels", b.Segment({Entry(kX, 1), Entry(kY, 2)}).Toc(kRows),
       vuxErrDamaged},
      {"rows with strings", b.Segment({Entry(kX, 1), b.Entry(kY, b.StringIdx(1, 4))}).Toc(kRows),
       vuxErrDamaged},
      {"rows after strings", b.Segment({b.Entry(kY, b.StringIdx(1, 4)), Entry(kX, 1)}).Toc(kRows),
       vuxErrDamaged},
      {"rename to a path that is taken",
       b.Segment({b.Entry(kX, b.NoData(), {b.StringProp("QY_UpdateChannelName", "y")})}),
       vuxErrPathExists},
  };
  for (const auto& c : cases) {
    const std::string bytes = b.Segment({Entry(kX, 1), b.Entry(kY)}, b.U32(1)).bytes() + c.segment;
    Put(bytes);
    EXPECT_EQ(OpenCode(), c.code) << c.what;
    EXPECT_EQ(ReadWholeFile(path), bytes) << c.what;
    EXPECT_FALSE(Exists(indexPath)) << c.what;
  }
}

TEST_P(Damage, ACountOrALengthIsWorthOnlyTheBytesThatExist) {
  TestFile file = Load(b.Segment({Entry(kX, 1ULL << 60)}, b.Values({1, 2})) +
                       b.Segment({b.Entry(kY, b.StringIdx(1ULL << 40, 1ULL << 50))}, "text")
                           .NextOffset(UINT64_MAX - 1));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2}));
  EXPECT_THAT(file.Read<std::string>(kY), IsEmpty());
}

TEST_P(Damage, EndOffsetsMustRiseAndStayInTheirChunk) {
  for (const Ints& endOffsets : {Ints{2, 1}, Ints{2, 5}, Ints{2, -1}}) {
    TestFile file = Load(b.Segment({b.Entry(kY, b.StringIdx(2, 12)), Entry(kX, 1)},
                                   b.Values(endOffsets) + "abcd" + b.U32(1)));
    EXPECT_EQ(CodeOf([&] { file.Read<std::string>(kY); }), vuxErrDamaged);
    EXPECT_EQ(CodeOf([&] { file.Read<std::string>(kY, 1); }), vuxErrDamaged);
    EXPECT_EQ(file.Read<std::string>(kY, 0, 1), Texts{"ab"});
  }
}

TEST_P(Damage, APelkoRecordOutsideItsBuffersSpoilsOnlyItsOwnChannel) {
  const auto idx = [&](uint32_t rawBuffer, uint32_t byteOffset) {
    return b.FormatChangingIdx(vuxTypeI32, 1, {{5, rawBuffer, byteOffset, 0, 0}}, {8});
  };
  for (const std::string& bad : {idx(1, 0), idx(0, 5), idx(0, UINT32_MAX)}) {
    TestFile file = Load(b.Segment({b.Entry(kX, idx(0, 4)), b.Entry(kY, bad)}, b.Values({9, 1})));
    EXPECT_EQ(file.Read<int32_t>(kX), Ints{1});
    EXPECT_EQ(CodeOf([&] { file.Read<int32_t>(kY); }), vuxErrDamaged);
    // Read with the sound channel, the damage fails the whole read before it delivers anything.
    double values[2] = {};
    void* destinations[] = {values, values + 1};
    file.Load();
    EXPECT_EQ(VuxFileBufReadMulti_NT(destinations, 0, 1, file.handle()), vuxErrDamaged);
    EXPECT_THAT(values, testing::Each(0.0));
  }
}

// Nothing says how plain channels and raw Pelko data would share a short chunk.
TEST_P(Damage, PelkoDataBesidePlainDataHasNoShortChunk) {
  const std::string pelkoIdx = b.FormatChangingIdx(vuxTypePelkoRaw, 2, {{5, 0, 0, 0, 0}}, {4});
  TestFile file =
      Load(b.Segment({b.Entry(kY, pelkoIdx), Entry(kX, 2)}, b.Values({1, 2, 11, 12, 3, 13})));
  EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3}));
  EXPECT_EQ(ValueFrom(VuxObjRawGetCntAll, file.handle(), file.Load(kY)), 2u);
}

}  // namespace
}  // namespace vuxo::test
