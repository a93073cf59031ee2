// The bytes that flushes write.
#include "tests/buffer/buffer_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/heap.h"

namespace vuxo::test {
namespace {

using Segments = BufferFixture;
using namespace toc;

// Three flushes give two segments: the second flush needs a new object list, and the third repeats
// that layout, so it only adds its chunk to the open segment.
TEST_F(Segments, AnUnchangedLayoutExtendsTheLastSegment) {
  for (const FileBytes b : kBothOrders) {
    TestFile file = Create(FlagsOf(b));
    file.Obj("/");
    file.SetProp("/'g'", "rate", 2.5);
    for (int32_t flush = 0; flush < 3; ++flush) {
      file.Append<int32_t>(kA, {flush, -flush});
      file.Append<std::string>(kB, {"x"});
      file.Append<std::string>(kB, {"", "yz"});
      file.Flush();
    }
    const auto chunk = [&](int32_t n) { return b.Values({n, -n}) + b.Strings({"x", "", "yz"}); };
    // The three strings take 15 bytes: 3 * 4 for their offsets and 1 + 0 + 2 for their characters.
    // The root has a name, taken from run.vuxo, although the test sets none.
    const SegmentBytes first =
        b.Segment({b.Entry("/", b.NoData(), {b.StringProp("name", "run")}),
                   b.Entry("/'g'", b.NoData(), {b.Prop("rate", vuxTypeDouble, b.Number(2.5))}),
                   b.Entry(kA, b.Idx(vuxTypeI32, 2)), b.Entry(kB, b.StringIdx(3, 15))},
                  chunk(0));
    // The root and the group drop out, so there is a new object list once.
    const SegmentBytes second =
        b.Segment({b.Entry(kA, b.SameAsLast()), b.Entry(kB, b.SameAsLast())}, chunk(1) + chunk(2));
    // The last segment stays open between flushes, so that it can grow, and Close finishes it.
    ExpectFilesAre({first, second.Open()});
    file.Close();
    ExpectFilesAre({first, second});
  }
}

// With vuxVersion4712 each flush here writes a segment of its own, even when nothing but the
// values is new. That makes it visible which entries a flush needs.
TEST_F(Segments, OnlyWhatChangesGetsAnEntry) {
  const FileBytes b = kLittleEndian;
  TestFile file = Create(0, vuxVersion4712);
  const auto flush = [&](const std::vector<int16_t>& valuesOfB, const char* unit) {
    file.Append<int16_t>(kA, {1});
    file.SetProp(kA, "unit", unit);
    file.Append<int16_t>(kB, valuesOfB);
    file.Flush();
  };
  flush({2}, "V");
  // The counts are the same and "unit" is set to the value it has, so this flush writes raw data
  // without metadata.
  flush({3}, "V");
  flush({4, 5}, "V");
  flush({6, 7}, "A");
  // kA has no values this time. Leaving a channel out takes a new object list, in which kB can
  // still refer to its last index.
  file.Append<int16_t>(kB, {8, 9});
  file.Flush();

  const auto idx = [&](uint64_t count) { return b.Idx(vuxTypeI16, count); };
  const auto raw = [&](const std::vector<int16_t>& values) { return b.Values(values); };
  // The third and fourth segments keep the object list before them and name just the channel that
  // differs: kB for its count of 2, then kA for its unit. Their raw data still holds both
  // channels.
  std::vector<SegmentBytes> segments{
      b.Segment({b.Entry(kA, idx(1), {b.StringProp("unit", "V")}), b.Entry(kB, idx(1))},
                raw({1, 2})),
      b.RawSegment(raw({1, 3})),
      b.Segment({b.Entry(kB, idx(2))}, raw({1, 4, 5})).Toc(kMetaData | kRawData),
      b.Segment({b.Entry(kA, b.SameAsLast(), {b.StringProp("unit", "A")})}, raw({1, 6, 7}))
          .Toc(kMetaData | kRawData),
      b.Segment({b.Entry(kB, b.SameAsLast())}, raw({8, 9}))};
  for (SegmentBytes& segment : segments) segment = segment.Version(vuxVersion4712);
  ExpectFilesAre(segments);
}

// Each flush writes one byte for each path. A list can be kept only if its objects have the same
// ids, in the same order, in the buffer; objects after them may be added to it.
TEST_F(Segments, AListServesAgainOnlyWhenItsObjectsComeFirstAndUnderTheirIds) {
  const FileBytes b = kLittleEndian;
  TestFile file = Create();
  const auto flush = [&](const std::vector<std::string>& paths) {
    for (const std::string& path : paths) file.Append<int8_t>(path, {'x'});
    file.Flush();
  };
  flush({kA});
  // kA comes first as before, so only kB needs an entry.
  flush({kA, kB});
  // The order is reversed, so the list is written anew, though both indexes are still the last
  // ones.
  flush({kB, kA});
  file.Obj(kB);
  file.Obj(kA);
  // kB and kA have ids 0 and 1 as in the last list, and the group follows with id 2, so its entry
  // is simply added.
  file.Obj("/'g'");
  flush({kB, kA});
  flush({kA});
  // kA then has id 1 instead of 0, so the last flush begins another segment although its layout is
  // unchanged.
  file.Obj(kB);  // has nothing to say, but takes the first id
  flush({kA});
  file.Close();

  const std::string idx = b.Idx(vuxTypeI8, 1);
  const std::string sameA = b.Entry(kA, b.SameAsLast());
  ExpectFilesAre({b.Segment({b.Entry(kA, idx)}, "x"),
                  b.Segment({b.Entry(kB, idx)}, "xx").Toc(kMetaData | kRawData),
                  b.Segment({b.Entry(kB, b.SameAsLast()), sameA}, "xx"),
                  b.Segment({b.Entry("/'g'")}, "xx").Toc(kMetaData | kRawData),
                  b.Segment({sameA}, "x"), b.Segment({sameA}, "x")});
}

// vuxFlushFinish closes the segment, yet the next flush with the same layout does not begin
// another one. It marks the segment as open again and adds the value 2 as a second chunk.
TEST_F(Segments, AFinishedSegmentIsOpenedAgainBeforeItGrows) {
  const FileBytes b = kLittleEndian;
  const auto segmentOf = [&](const std::vector<int32_t>& values) {
    return b.Segment({b.Entry(kA, b.Idx(vuxTypeI32, 1))}, b.Values(values));
  };
  TestFile file = Create();
  file.Append<int32_t>(kA, {1});
  file.Flush(vuxFlushFinish);
  ExpectFilesAre({segmentOf({1})});
  file.Append<int32_t>(kA, {2});
  file.Flush();
  ExpectFilesAre({segmentOf({1, 2}).Open()});
  file.Flush(vuxFlushCommit);  // with nothing pending
  ExpectFilesAre({segmentOf({1, 2})});
}

TEST_F(Segments, AnAlignedOneCoversItsPaddingWithoutMetadataToo) {
  const FileBytes b = kLittleEndian;
  TestFile file = Create(0, vuxVersion4712);
  for (const int32_t value : {1, 2}) {
    file.Append<int32_t>(kA, {value});
    VuxAdvFlushBufedMetaData(false, file.handle());
  }
  const SegmentBytes first = b.Segment({b.Entry(kA, b.Idx(vuxTypeI32, 1))}, b.Values({1}));
  // Padding brings each value to a multiple of 4096. The first starts at 4096 and ends at 4100;
  // the second segment adds 28 bytes and 4096 - 4 - 28 = 4064 of padding, so its value starts at
  // 4100 + 28 + 4064 = 8192.
  ExpectFilesAre({first.Padding(4096 - first.indexBytes().size()).Version(vuxVersion4712),
                  b.RawSegment(b.Values({2})).Padding(4096 - 4 - 28).Version(vuxVersion4712)});
}

// Complex values are reversed by component, and a time stamp as a whole.
TEST_F(Segments, HoldValuesInTheOrderOfTheFile) {
  vuxTime time{};
  time.seconds = -2;
  time.fraction = 5;
  for (const FileBytes b : kBothOrders) {
    TestFile file = Create(FlagsOf(b));
    file.Append<cmplx64>(kA, {{1.0F, 2.0F}});
    file.Append<cmplx128>(kB, {{3.0, 4.0}});
    file.Append<vuxTime>(kC, {time});
    file.Flush();
    // Reversing all 16 bytes of the time stamp also swaps its halves: -2 comes before 5 in a
    // big-endian file and after it in a little-endian one. The complex values keep their real part
    // first in both.
    const std::string expected =
        b.Values({1.0F, 2.0F}) + b.Values({3.0, 4.0}) +
        (b.isBigEndian ? b.Values<int64_t>({-2, 5}) : b.Values<int64_t>({5, -2}));
    EXPECT_THAT(data(), testing::EndsWith(expected));
  }
}

TEST_F(Segments, HoldEveryTypeThroughOneHandleOrTwo) {
  const vuxDataType types[] = {vuxTypeI8,        vuxTypeI16,    vuxTypeI32,      vuxTypeI64,
                               vuxTypeU8,        vuxTypeU16,    vuxTypeU32,      vuxTypeU64,
                               vuxTypeFloat,     vuxTypeDouble, vuxTypeFloatAlt, vuxTypeDoubleAlt,
                               vuxTypeBool,      vuxTypeTime,   vuxTypeOpaque64, vuxTypeComplex64,
                               vuxTypeComplex128};
  const auto pathOf = [](vuxDataType type) { return "/'g'/'" + std::to_string(type) + "'"; };
  // No two bytes of the four values are alike.
  const std::string bytes = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-";
  const std::pair<uint32_t, uint32_t> formats[] = {
      {0, vuxVersion4712}, {0, vuxVersion4713}, {vuxOpenFlagBigEndian, vuxVersion4713}};

  for (const auto& [flags, version] : formats) {
    SCOPED_TRACE(testing::Message() << "flags " << flags << ", version " << version);
    TestFile first = Create(flags, version);
    TestFile second(m_path);
    size_t value = 0;
    // The order covers a handle that follows itself, one that follows another handle, and the
    // return to the first. In the third round `value` is 2, so a 16-bit type takes the bytes "45".
    for (TestFile* file : {&first, &first, &second, &first}) {
      for (const vuxDataType type : types) {
        VuxObjRawSet(type, &bytes[value * SizeOf(type)], 1, file->handle(),
                     file->Obj(pathOf(type)));
      }
      // The string grows by one character a round, so its index changes while the other types keep
      // theirs. The increment also moves all types to their next value.
      file->Append<std::string>(kA, {std::string(value++, 'x')});
      file->Flush();
    }
    // `value` is 4 by now, so the four values of each type are expected one after the other.
    for (const vuxDataType type : types) {
      EXPECT_EQ(ReadBytes(second.handle(), second.Load(pathOf(type)), 0, UINT32_MAX),
                bytes.substr(0, value * SizeOf(type)));
    }
    EXPECT_THAT(second.Read<std::string>(kA), ElementsAre("", "x", "xx", "xxx"));
    ExpectSameAsFreshOpen(first);
  }
}

TEST_F(Segments, MayHaveMoreChannelsThanOneWriteCanGather) {
  TestFile file = Create();
  // Linux takes at most 1024 buffers in one gathering write, so 1100 channels need more than one.
  // The last channel is read back because it falls behind that limit.
  for (int32_t i = 0; i < 1100; ++i) file.Append<int32_t>("/'g'/'" + std::to_string(i) + "'", {i});
  file.Flush();
  EXPECT_THAT(file.Read<int32_t>("/'g'/'1099'"), ElementsAre(1099));
}

// Ids count within one buffer, so kA in the first and kB in the second both have id 0. If the
// first handle relied on its own last list, its 3 would be added to the segment of kB and read as
// a value of that channel.
TEST_F(Segments, TwoHandlesNeverTakeEachOthersObjectList) {
  TestFile first = Create();
  TestFile second(m_path);
  first.Append<int32_t>(kA, {1});
  first.Flush();
  first.Obj(kA);  // id 0, as the other channel is in the other buffer
  second.Append<int32_t>(kB, {2});
  second.Flush();
  // The second handle has written since the first one last did, so only the first is behind the
  // file.
  EXPECT_TRUE(VuxFileBufIsOutdated(first.handle()));
  EXPECT_FALSE(VuxFileBufIsOutdated(second.handle()));
  first.Append<int32_t>(kA, {3});
  first.Flush();
  EXPECT_THAT(second.Read<int32_t>(kA), ElementsAre(1, 3));
  EXPECT_THAT(second.Read<int32_t>(kB), ElementsAre(2));
  ExpectSameAsFreshOpen(second);
}

TEST_F(Segments, ATypeThatAnotherHandleHasTakenIsRefusedBeforeAnythingIsWritten) {
  TestFile first = Create();
  TestFile second(m_path);
  first.Append<double>(kA, {1.5});
  second.Append<int32_t>(kA, {2});
  second.Flush();
  // The double was pending first, but the int32 reached the file first, and that decides the type.
  ExpectFlushFails(first, vuxErrTypeMismatch);
  ExpectSameAsFreshOpen(second);
}

TEST_F(Segments, ACopyThatWasOnlyReadDoesNotUndoAnotherHandlesChange) {
  TestFile first = Create();
  first.SetProp(kA, "unit", "V");
  first.Flush();
  TestFile second(m_path);
  // Puts a copy with the unit "V" into the second buffer. It was not set there, so the later flush
  // must not write it over "mV".
  second.Load();
  first.SetProp(kA, "unit", "mV");
  first.Flush();
  second.Append<int32_t>(kA, {1});
  second.Flush();
  EXPECT_EQ(second.Prop<std::string>(kA, "unit"), "mV");
  ExpectSameAsFreshOpen(second);
}

TEST_F(Segments, AFlushOnAFullDiskCanBeRepeated) {
  TestFile file = Create();
  file.Append<int32_t>(kA, {1});
  file.Flush(vuxFlushFinish);
  // One value repeats the layout and extends the last segment, while two values need a new one, so
  // both ways of writing are interrupted.
  for (const std::vector<int32_t>& values : {std::vector{2}, std::vector{3, 4}}) {
    file.Append(kA, values);
    const std::string before = data() + index();
    // There is room for 2 more bytes, so the write stops partway, even within a single int32. Both
    // files must go back to their old bytes and the values must stay pending, as the next flush
    // brings them without another Append.
    EXPECT_EQ(CodeOnFullDisk(data().size() + 2, [&] { file.Flush(); }), vuxErrWrite);
    EXPECT_EQ(data() + index(), before);
    file.Flush();
  }
  EXPECT_THAT(file.Read<int32_t>(kA), ElementsAre(1, 2, 3, 4));
  ExpectSameAsFreshOpen(file);
}

TEST_F(Segments, GoWhereTheChainEndsAndNotBehindZeros) {
  const FileBytes b = kLittleEndian;
  const SegmentBytes first = b.Segment({b.Entry(kA, b.Idx(vuxTypeI32, 1))}, b.Values({1}));
  WriteWholeFile(m_path, first.bytes() + std::string(1000, '\0'));
  TestFile file(m_path);
  file.Append<int32_t>(kA, {2});
  file.Flush();
  // The new segment starts right after the first, and none of the 1000 zeros remain behind it.
  ExpectFilesAre({first, b.Segment({b.Entry(kA, b.SameAsLast())}, b.Values({2})).Open()});
}

TEST_F(Segments, NeverCarryAFilePastItsLimit) {
  // A file with holes, 100 bytes short of the limit.
  const FileBytes b = kLittleEndian;
  constexpr uint64_t kSize = INT32_MAX - 100;
  const SegmentBytes start = b.Segment({b.Entry(kA, b.Idx(vuxTypeU8, 1))}, "x");
  // The one segment claims the whole file, so the chain ends at kSize, and the hole that
  // resize_file adds reads as values of kA.
  WriteWholeFile(m_path, start.NextOffset(kSize - 28));
  std::filesystem::resize_file(m_path, kSize);

  TestFile file(m_path);
  // These 50 bytes alone would fit into the 100 that are left; what a new segment needs besides
  // its values takes the file past the limit. A single value still fits.
  file.Append(kA, std::vector<uint8_t>(50));
  EXPECT_EQ(CodeOf([&] { file.Flush(); }), vuxErrTooLarge);
  EXPECT_EQ(std::filesystem::file_size(m_path), kSize);
  VuxFileBufClear(file.handle());
  file.Append<uint8_t>(kA, {7});
  file.Flush();
  file.Close();
  // Everything in the first segment after its metadata is values of one byte, so their number is
  // also the index of the 7 added behind them.
  EXPECT_THAT(TestFile(m_path).Read<uint8_t>(kA, kSize - start.indexBytes().size()),
              ElementsAre(7));
}

// A logger whose counts change from flush to flush writes a segment each time, for days. The writer
// and every reader keep a little of each segment for each channel, and no more than that.
TEST_F(Segments, KeepLittleOfEachForEachChannel) {
  if (GetAllocatedBytes() == 0) GTEST_SKIP() << "the heap cannot be seen";
  constexpr uint32_t kFlushCnt = 4000;  // twice, each time
  const std::vector<std::string> paths = {kA, kB, kC, "/'g'/'d'"};
  const struct {
    bool isStrings;
    int64_t limit;                        // bytes for each channel and segment
  } cases[] = {{false, 48}, {true, 56}};  // strings keep the size of each chunk too

  for (const auto& c : cases) {
    const auto writeSegments = [&](TestFile& file) {
      for (uint32_t flush = 0; flush < kFlushCnt; ++flush) {
        for (const std::string& path : paths) {
          // The count alternates between 2 and 3, so no flush can extend the segment of the one
          // before.
          const size_t count = 2 + flush % 2;
          if (c.isStrings) {
            file.Append(path, std::vector<std::string>(count, "on"));
          } else {
            file.Append(path, std::vector<double>(count, 1.5));
          }
        }
        file.Flush();
      }
    };
    const auto measureOpen = [&] {
      const int64_t before = GetAllocatedBytes();
      const TestFile reader(m_path, vuxOpenModeRead);
      // The result is computed before `reader` is destroyed, so it includes what the open file
      // holds.
      return GetAllocatedBytes() - before;
    };
    // What grows with the segments, without what a file or a list takes once.
    const auto perSegment = [&](int64_t bytes) { return bytes / int64_t{kFlushCnt * 4}; };

    {
      TestFile file = Create();
      writeSegments(file);
    }
    // Measured with 4000 segments in the file and again with 8000. The difference leaves out the
    // fixed cost of opening and covers the same 4000 segments as the divisor.
    const int64_t smallerOpen = measureOpen();
    {
      TestFile file(m_path, vuxOpenModeReadWrite);
      // Taken after the open, so that only what the writer keeps for its own new segments counts.
      const int64_t before = GetAllocatedBytes();
      writeSegments(file);
      EXPECT_LE(perSegment(GetAllocatedBytes() - before), c.limit) << "writer, " << c.isStrings;
    }
    EXPECT_LE(perSegment(measureOpen() - smallerOpen), c.limit) << "reader, " << c.isStrings;

    TestFile reader(m_path, vuxOpenModeRead);
    uint64_t valueCnt = 0;
    VuxObjRawGetCntAll(&valueCnt, reader.handle(), reader.Load(kA));
    // Of the 8000 flushes half bring 2 values and half bring 3, which makes 4000 * 5 = 20000 for
    // the channel.
    EXPECT_EQ(valueCnt, uint64_t{kFlushCnt} * 5);
  }
}

}  // namespace
}  // namespace vuxo::test
