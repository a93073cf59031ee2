// Reading raw data in the layout of the Pelko acquisition driver.
#include "tests/scaling/scaled_file.h"

namespace vuxo::test {
namespace {

// The Pelko flag is set beside the usual ones once the segment is built. The caller picks the byte
// order through b.
std::string PelkoSegment(FileBytes b, const FileBytes::Pieces& entries, const std::string& raw) {
  return b.Segment(entries, raw).Toc(toc::kUsual | toc::kPelko);
}

// Keeps the three low bytes of the 32-bit value. The bool serves as the start position: 0 drops
// the last byte in little-endian order, 1 drops the first in big-endian order. So -70000, which is
// FFFEEE90, becomes 90 EE FE or FE EE 90. The value must fit in 24 signed bits.
std::string I24(FileBytes b, int32_t value) { return b.Number(value).substr(b.isBigEndian, 3); }

std::string Path(size_t channel) { return "/'g'/'" + std::to_string(channel) + "'"; }

TEST(Pelko, ReadsEveryElementTypeFromSeveralBuffersAndChunks) {
  constexpr int kPerChunk = 4, kCount = 3 * kPerChunk;
  const struct {
    FormatChangingRecord record;
    // Sample i holds i times this factor. With i up to 11, the first channel reaches 220 and still
    // fits its single byte.
    double factor;
  } channels[] = {{{kU8, 0, 0, 0, 0}, 20},       {{kI16, 0, 1, 0, 0}, -300},
                  {{kI24, 0, 3, 0, 0}, -70000},  {{kU64, 1, 0, 0, 0}, 1e10},
                  {{kI64, 1, 8, 0, 0}, -1e10},   {{kFloat, 2, 0, 0, 0}, 0.25},
                  {{kDouble, 2, 4, 0, 0}, 0.125}};
  for (const FileBytes b : kBothOrders) {
    std::string raw;
    for (int chunk = 0; chunk < kCount; chunk += kPerChunk) {
      // Within a chunk, the four samples of one buffer lie together before those of the next. The
      // samples are 6, 16 and 12 bytes wide, so a chunk takes 4 * 34 = 136 bytes.
      std::string blocks[3];
      for (int i = chunk; i < chunk + kPerChunk; ++i) {
        blocks[0] += b.Number(static_cast<uint8_t>(i * 20)) +
                     b.Number(static_cast<int16_t>(i * -300)) + I24(b, i * -70000);
        blocks[1] += b.Values<int64_t>({i * 10000000000, i * -10000000000});
        // Quarters and eighths are exact in binary, which lets the results be compared with
        // EXPECT_EQ.
        blocks[2] += b.Number(static_cast<float>(i) / 4) + b.Number(i / 8.0);
      }
      raw += blocks[0] + blocks[1] + blocks[2];
    }
    FileBytes::Pieces entries;
    for (const auto& c : channels) {
      // A second record of the same element must not undo the reversal of its bytes.
      FormatChangingRecord twin = c.record;
      // The record feeds scale 0 and its twin scale 1. Add(0, 1) sums them, so each expected value
      // is twice the stored one.
      twin.scale = 1;
      entries.push_back(
          b.Entry(Path(entries.size()),
                  b.FormatChangingIdx(vuxTypePelkoRaw, kPerChunk, {c.record, twin}, {6, 16, 12}),
                  ScaleProps(b, {{}, {}, Add(0, 1)})));
    }
    const ScaledFile file(PelkoSegment(b, entries, raw), vuxOpenModeRead, vuxReadChannelsOnly);

    std::vector<Destination<double>> together(entries.size(), Destination<double>(kCount));
    std::vector<void*> destinations;
    for (auto& destination : together) destinations.push_back(destination.data());
    // Asks for 13 values where 12 exist. Take(kCount) then checks that nothing was written behind
    // the twelfth.
    VuxFileBufReadMulti(destinations.data(), 0, kCount + 1, file.handle());

    for (size_t c = 0; c < entries.size(); ++c) {
      Doubles expected;
      for (int i = 0; i < kCount; ++i) expected.push_back(2 * i * channels[c].factor);
      EXPECT_EQ(together[c].Take(kCount), expected) << c;
      // Samples 3 to 8 begin with the last of the first chunk, cover the second and end with the
      // first of the third.
      EXPECT_EQ(file.Read(Path(c), 3, 6), Doubles(&expected[3], &expected[9])) << c;
    }
  }
}

TEST(Pelko, ReadsDigitalLinesAsOneByteEach) {
  for (const FileBytes b : kBothOrders) {
    // Two samples per chunk, in buffers of one and four bytes, make chunks of 10 bytes.
    const auto line = [&](size_t channel, DigitalLineRecord record, const Scales& scales) {
      return b.Entry(Path(channel), b.DigitalLineIdx(vuxTypePelkoRaw, 2, {record}, {1, 4}),
                     ScaleProps(b, scales));
    };
    const ScaledFile file(
        PelkoSegment(b,
                     {line(0, {0, 0, 7, 0, 0}, {{}}), line(1, {1, 1, 10, 0, 0}, {{}}),
                      line(2, {1, 1, 10, 2, 0}, {{}, Linear(5, 5, 0)}),
                      line(3, {0, 0, 7, 0, 0}, {{}, {"Reciprocal", {{"Input_Source", 0}}}})},
                     Hex("80 7F  00000400 FFFFFBFF"
                         "00 FF  00040000 00000400")));
    // Bit 7 of the bytes 80, 7F, 00 and FF.
    EXPECT_EQ(file.Read<uint8_t>(Path(0)), (Lines{1, 0, 0, 1}));
    // The third bytes of the four-byte samples are 04, FB, 00 and 04, and their bit 2 gives 1, 0,
    // 0, 1. The read starts at sample 1. The raw bytes are the same for both byte orders, and so
    // is the result.
    EXPECT_EQ(file.Read<uint8_t>(Path(1), 1), (Lines{0, 0, 1}));
    EXPECT_EQ(file.Read<uint8_t>(Path(2)), (Lines{0, 1, 1, 0}));
    EXPECT_EQ(file.Type(Path(2)), vuxTypeU8);
    EXPECT_EQ(file.ReadCode(Path(3)), vuxErrNotSupported);
  }
}

TEST(Pelko, ReadsEachSegmentByItsOwnLayout) {
  const FileBytes l = kLittleEndian, b = kBigEndian;
  // With Pelko data the pre-scaled values are the table's input.
  const Scale tenfold{"Table",
                      {{"Scaled_Values", Doubles{0, 1000}},
                       {"Pre_Scaled_Values", Doubles{0, 100}},
                       {"Input_Source", 0}}};
  // The second segment has raw data only and goes on with the first one's layout. The third keeps
  // the layout but changes the byte order. The fourth brings a new layout without properties, so
  // the table from the first must still apply. Its value lies 4 bytes into the second buffer,
  // behind 4 bytes of the first, which picks 7 and 8 out of the zeros.
  const ScaledFile file(
      PelkoSegment(
          l,
          {l.Entry(kChannel, l.FormatChangingIdx(vuxTypePelkoRaw, 2, {{kI16, 0, 0, 0, 0}}, {2}),
                   ScaleProps(l, {{}, tenfold}))},
          l.Values<int16_t>({1, 2})) +
      l.RawSegment(l.Values<int16_t>({3, 4})) +
      PelkoSegment(b, {b.Entry(kChannel, b.SameAsLast())}, b.Values<int16_t>({5, 6})) +
      PelkoSegment(b,
                   {b.Entry(kChannel,
                            b.FormatChangingIdx(vuxTypePelkoRaw, 1, {{kI32, 1, 4, 0, 0}}, {4, 8}))},
                   b.Values({0, 0, 7, 0, 0, 8})));
  EXPECT_THAT(file.Read(), Near({10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_THAT(file.Read(kChannel, 1, 6), Near({20, 30, 40, 50, 60, 70}));

  // None of them is staged.
  double value = 0;
  uint32_t count = 1;
  // ScaledFile::Read passes 1 as the last argument. With 0, the count goes in as 1 and comes back
  // as 0.
  VuxObjRawGet(&value, 0, &count, file.handle(), file.Id(), 0);
  EXPECT_EQ(count, 0u);
}

TEST(Pelko, ReadsChunksThatAreLargerThanOnePiece) {
  // One chunk takes 300 * 1000 = 300000 bytes.
  constexpr uint32_t kPerChunk = 300, kWidth = 1000;
  const FileBytes b = kBigEndian;
  std::string raw;
  Doubles expected;
  for (uint32_t i = 0; i < 2 * kPerChunk; ++i) {
    // The number sits in the last 4 bytes of each sample. Bytes read from the filler would show up
    // as a huge value.
    raw += std::string(kWidth - 4, '\xFF') + b.U32(i);
    expected.push_back(i);
  }
  const ScaledFile file(PelkoSegment(
      b,
      {b.Entry(
          kChannel,
          b.FormatChangingIdx(vuxTypePelkoRaw, kPerChunk, {{kU32, 0, kWidth - 4, 0, 0}}, {kWidth}),
          ScaleProps(b, {{}}))},
      raw));
  // Asks for more than the 600 samples there are; the count that comes back limits the comparison.
  EXPECT_EQ(file.Read(kChannel, 0, 1000), expected);
}

// A sample of more than 256 KB, with another buffer between one chunk's and the next.
TEST(Pelko, ReadsSamplesThatAreLargerThanABlockOfTheReader) {
  constexpr uint32_t kWidth = 300000, kCount = 3;
  const FileBytes b = kLittleEndian;
  std::string raw;
  Doubles expected;
  for (uint32_t i = 0; i < kCount; ++i) {
    // The 7 belongs to the second buffer, so samples of the channel start 300004 bytes apart.
    raw += std::string(kWidth - 4, '\xFF') + b.U32(i) + b.U32(7);
    expected.push_back(i);
  }
  const ScaledFile file(PelkoSegment(
      b,
      {b.Entry(kChannel,
               b.FormatChangingIdx(vuxTypePelkoRaw, 1, {{kU32, 0, kWidth - 4, 0, 0}}, {kWidth, 4}),
               ScaleProps(b, {{}}))},
      raw));
  EXPECT_EQ(file.Read(kChannel), expected);
  // Starting at sample 1 means passing over a whole chunk, both buffers included.
  EXPECT_EQ(file.Read(kChannel, 1, 2), Doubles(expected.begin() + 1, expected.end()));
}

TEST(Pelko, RefusesWhatItsRecordsCannotRead) {
  const FileBytes b = kLittleEndian;
  const auto numbers = [&](FormatChangingRecord record) {
    return b.FormatChangingIdx(vuxTypePelkoRaw, 1, {record}, {4});
  };
  const auto segment = [&](const std::string& idx, const Scales& scales) {
    return PelkoSegment(b, {b.Entry(kChannel, idx, ScaleProps(b, scales))}, b.U32(1));
  };
  const std::string sound = numbers({kI32, 0, 0, 0, 0});
  // With one buffer of 4 bytes, a 4-byte number at offset 1 ends at 5. Offset UINT32_MAX also lies
  // outside, though adding 4 in 32 bits would wrap to 3. Element type 13 is not among the listed
  // ones, and the last record feeds scale 1 where only scale 0 exists.
  const struct {
    std::string idx;
    int32_t code;
  } cases[] = {{numbers({kI32, 1, 0, 0, 0}), vuxErrDamaged},
               {numbers({kI32, 0, 1, 0, 0}), vuxErrDamaged},
               {numbers({kI32, 0, UINT32_MAX, 0, 0}), vuxErrDamaged},
               {b.DigitalLineIdx(vuxTypePelkoRaw, 1, {{0, 1, 24, 0, 0}}, {4}), vuxErrDamaged},
               {numbers({13, 0, 0, 0, 0}), vuxErrScalerNotBuilt},
               {numbers({kI32, 0, 0, 0, 1}), vuxErrInternal}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScaledFile(segment(c.idx, {{}})).ReadCode(), c.code) << &c - cases;
    // A sound segment behind the bad one must not hide the error.
    EXPECT_EQ(ScaledFile(segment(c.idx, {{}}) + segment(sound, {{}})).ReadCode(), c.code)
        << &c - cases;
  }
  // The record feeds scale 0, which is absent here and has a type of its own in the next check.
  EXPECT_EQ(ScaledFile(segment(sound, {})).ReadCode(), vuxErrScalerNotBuilt);
  EXPECT_EQ(ScaledFile(segment(sound, {Linear(1, 0)})).ReadCode(), vuxErrNotSupported);
}

TEST(Pelko, ReadsPlainChannelsBesideFormatChangingOnes) {
  for (const FileBytes b : kBothOrders) {
    // The channel type is I16 and the record names no scale but kRaw, so the values count as raw
    // data and scales are optional.
    const auto typed = [&](size_t channel, uint32_t offset, const Scales& scales) {
      return b.Entry(Path(channel),
                     b.FormatChangingIdx(vuxTypeI16, 2, {{kI16, 0, offset, 0, kRaw}}, {4}),
                     ScaleProps(b, scales));
    };
    const ScaledFile file(
        PelkoSegment(b, {typed(0, 0, {}), typed(1, 2, {Linear(0.5, 0)})},
                     b.Values<int16_t>({1, 11, 2, 12, 3, 13, 4, 14})) +
            b.Segment({b.Entry(Path(2), b.Idx(vuxTypeI32, 3), ScaleProps(b, {Linear(2, 0)}))},
                      b.Values({21, 22, 23})),
        vuxOpenModeRead, vuxReadChannelsOnly);
    Destination<int16_t> unscaled(3);
    Destination<double> scaled(3), plain(3);
    void* destinations[] = {unscaled.data(), scaled.data(), plain.data()};
    // Reads samples 1 to 3 of all three channels. The plain one has only two left, 22 and 23, and
    // its third place must stay untouched.
    VuxFileBufReadMulti(destinations, 1, 3, file.handle());
    EXPECT_EQ(unscaled.Take(3), (std::vector<int16_t>{2, 3, 4}));
    EXPECT_EQ(scaled.Take(3), (Doubles{6, 6.5, 7}));
    EXPECT_EQ(plain.Take(2), (Doubles{44, 46}));
    EXPECT_EQ(file.Read(Path(1)), (Doubles{5.5, 6, 6.5, 7}));
  }
}

}  // namespace
}  // namespace vuxo::test
