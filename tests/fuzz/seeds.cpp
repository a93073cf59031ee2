/*
 * Builds sound input files in memory for the fuzzer to start from. Each function returns a chain,
 * the segments of one data file in order, and MakeSeeds joins them into bytes, with and without
 * the matching index. FileBytes carries the byte order, so the same chains serve for both orders.
 * Several chains end in a chunk that is cut short, a case that readers have to handle.
 */
#include "tests/fuzz/seeds.h"

#include "tests/scaling/scale_cases.h"

namespace vuxo::test {
namespace {

using Chain = std::vector<SegmentBytes>;

const std::string kOther = "/'g'/'d'";
// Without the flag for a new list, the objects of the segment before stay in force and the entries
// only change or extend them.
constexpr uint32_t kSameList = toc::kMetaData | toc::kRawData;

Chain Numbers(FileBytes b) {
  // A chunk is 8 bytes of integers for the first channel and 16 bytes of doubles for the other.
  // The third segment takes the first channel out, so its two doubles belong to the other one
  // alone. The last holds three integers where a chunk has two, and so ends halfway through its
  // second chunk.
  const std::string chunk = b.Values({1, 2}) + b.Values({0.5, 1.5});
  return {
      b.Segment({b.Entry("/", b.NoData(), {b.StringProp("name", "run")}),
                 b.Entry("/'g'", b.NoData(), {b.Prop("on", vuxTypeBool, "\1")}),
                 b.Entry(kChannel, b.Idx(vuxTypeI32, 2)), b.Entry(kOther, b.Idx(vuxTypeDouble, 2))},
                chunk + chunk),
      b.RawSegment(chunk),
      b.Segment({b.Entry(kChannel)}, b.Values({2.5, 3.5})).Toc(kSameList).Padding(4),
      b.Segment({b.Entry(kChannel, b.SameAsLast())}, b.Values({3, 4, 5}))};
}

Chain Waveform(FileBytes b) {
  // The same 16 bytes serve as the value of the time properties and as the one raw value of the
  // time channel.
  const std::string time = b.U64(1) + b.U64(2);
  return {b.Segment(
      {b.Entry("/'g'"),
       b.Entry(kChannel, b.Idx(vuxTypeComplex64, 2),
               {b.Prop("wf_samples", vuxTypeI32, b.U32(2)),
                b.Prop("wf_increment", vuxTypeDouble, b.Number(0.5)),
                b.Prop("wf_start_offset", vuxTypeDouble, b.Number(1.0)),
                b.Prop("wf_start_time", vuxTypeTime, time),
                b.Prop("QY_ExpTimeStamp", vuxTypeTime, time), b.StringProp("QY_ExpXDimension", "t"),
                b.Prop("QY_DataType", vuxTypeU16, b.Number(uint16_t{12}))}),
       b.Entry("/'h'/'t'", b.Idx(vuxTypeTime, 1))},
      b.Values({1.f, 2.f, 3.f, 4.f}) + time)};
}

Chain Strings(FileBytes b) {
  // Three end offsets of 4 bytes and 5 bytes of text make the 17 announced in the index, and the
  // integer brings the chunk to 21. The first 18 bytes of a chunk therefore hold all the strings
  // but only one byte of the integer.
  const std::string chunk = b.Strings({"one", "", "\xC3\xA9"}) + b.Values({7});
  return {b.Segment({b.Entry("/'g'"), b.Entry(kChannel, b.StringIdx(3, 17)),
                     b.Entry(kOther, b.Idx(vuxTypeU32, 1))},
                    chunk + chunk),
          b.RawSegment(chunk + chunk.substr(0, 18)).Open()};
}

Chain Interleaved(FileBytes b) {
  // A row is 2 + 8 bytes and a chunk has two rows, so three rows are a chunk and a half. The
  // second segment announces an offset of 40 although it has only 30 bytes of data.
  const std::string row = b.Number(int16_t{1}) + b.Number(2.5);
  return {b.Segment({b.Entry("/'g'"), b.Entry(kChannel, b.Idx(vuxTypeI16, 2)),
                     b.Entry(kOther, b.Idx(vuxTypeDouble, 2))},
                    row + row + row)
              .Toc(toc::kUsual | toc::kInterleaved),
          b.RawSegment(row + row + row).Toc(toc::kRawData | toc::kInterleaved).NextOffset(40)};
}

// The updates name objects that earlier segments have already given values. In the last segment
// the renamed channel is still in the list and takes "56", which leaves "7" for the new one, whose
// name contains a doubled quote.
Chain Renames(FileBytes b) {
  const auto toChannel = b.StringProp("QY_UpdateChannelName", "d");
  const auto toGroup = b.StringProp("QY_UpdateGroupName", "g");
  return {
      b.Segment({b.Entry("/'f'", b.NoData(), {b.StringProp("name", "e")}),
                 b.Entry("/'f'/'c'", b.Idx(vuxTypeU8, 2), {b.StringProp("name", "x")})},
                "12"),
      b.Segment({b.Entry("/'f'", b.NoData(), {toGroup}),
                 b.Entry("/'f'/'c'", b.SameAsLast(), {toChannel})},
                "34")
          .Toc(kSameList),
      b.Segment({b.Entry("/'h'/'it''s'", b.Idx(vuxTypeI8, 1), {toGroup})}, "567").Toc(kSameList)};
}

// A chunk is 1 + 2 + 1 bytes: of "1234", the object below the channel gets "23".
Chain SubObjects(FileBytes b) {
  return {b.Segment({b.Entry("/'g'"), b.Entry(kChannel, b.Idx(vuxTypeU8, 1)),
                     b.Entry(kChannel + "/'s'", b.Idx(vuxTypeU8, 2)),
                     b.Entry(kOther, b.Idx(vuxTypeU8, 1))},
                    "1234"),
          b.RawSegment("5678")};
}

// The scale stands on the group alone, and the channel only says that its values are unscaled. The
// type int16_t is spelled out because plain literals would give 4 bytes for each value.
Chain InheritedScale(FileBytes b) {
  return {b.Segment(
      {b.Entry("/'g'", b.NoData(), ScaleProps(b, {Linear(2, 1)})),
       b.Entry(kChannel, b.Idx(vuxTypeI16, 2), {b.StringProp("QY_Scaling_Status", "unscaled")})},
      b.Values<int16_t>({1, 2, 3, 4}))};
}

// Both channels share the same 12 bytes, and each index says where in them its values lie. The
// second segment ends after one and a half chunks.
Chain Pelko(FileBytes b, const std::string& firstIdx, const std::string& secondIdx,
            const Scales& scales) {
  const std::string chunk = "0123456789AB";
  return {b.Segment({b.Entry("/'g'"), b.Entry(kChannel, firstIdx, ScaleProps(b, scales)),
                     b.Entry(kOther, secondIdx, ScaleProps(b, scales))},
                    chunk + chunk)
              .Toc(toc::kUsual | toc::kPelko),
          b.RawSegment(chunk + chunk.substr(6)).Toc(toc::kRawData | toc::kPelko)};
}

std::vector<Chain> MakeChains(FileBytes b) {
  // One row takes 2 bytes at the first width and 4 at the second, so the two rows of a chunk fill
  // 12 bytes, the length of the text in Pelko.
  const std::vector<uint32_t> widths{2, 4};
  const auto numbers = [&](vuxDataType type, FormatChangingRecord record) {
    return b.FormatChangingIdx(type, 2, {record}, widths);
  };
  return {
      Numbers(b),
      Waveform(b),
      Strings(b),
      Interleaved(b),
      Renames(b),
      SubObjects(b),
      InheritedScale(b),
      Pelko(b, numbers(vuxTypePelkoRaw, {kI24, 1, 1, 0, 0}),
            b.DigitalLineIdx(vuxTypePelkoRaw, 2, {{0, 0, 9, 1, 0}}, widths), {{}, Linear(2, 1, 0)}),
      Pelko(b, numbers(vuxTypeI16, {kI16, 0, 0, 0, kRaw}),
            numbers(vuxTypeFloat, {kFloat, 1, 0, 0, kRaw}), {Linear(2, 1)})};
}

}  // namespace

std::vector<std::string> MakeSeeds() {
  std::vector<std::string> seeds;
  for (const FileBytes b : kBothOrders) {
    for (const Chain& chain : MakeChains(b)) {
      // Three forms of the same chain: the data, the index made from the same segments in the same
      // order, and the data marked with the older version.
      std::string data, index, older;
      for (const SegmentBytes& segment : chain) {
        data += segment;
        index += segment.indexBytes();
        older += segment.Version(vuxVersion4712);
      }
      // The index simply follows the data, which is how Exercise expects an input that brings its
      // index file along.
      seeds.insert(seeds.end(), {data, data + index});
      if (!b.isBigEndian) seeds.push_back(older);
    }
    for (const auto& c : ListOneInputCases()) seeds.push_back(c.Bytes(b));
    for (const auto& c : ListSeveralInputsCases()) seeds.push_back(c.Bytes(b));
  }
  return seeds;
}

}  // namespace vuxo::test
