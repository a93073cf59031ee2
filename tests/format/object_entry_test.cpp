/*
 * Checks the metadata of objects: index records, and the entries that join a path, an index and
 * properties. Records are made by the test builder or spelled out in hex, parsed, and either
 * compared field by field or written again and compared byte for byte. The later tests cut entries
 * short or plant impossible numbers in them and expect a particular error code.
 */
#include "source/format/object_entry.h"

#include <gmock/gmock.h>

#include "tests/format/records.h"
#include "tests/support/error_code.h"

namespace vuxo::test {
namespace {

vuxIdx ParseIdx(const std::string& record, FileBytes b = kLittleEndian) {
  return Parse(record, b, vuxIdx::InitFromBuf);
}

// One record of each form. The order of the forms must not depend on the byte order, because the
// round trip pairs them by position.
std::vector<std::string> EveryIdxField(FileBytes b) {
  return {b.NoData(), b.Idx(vuxTypeComplex128, 3, 2), b.StringIdx(2, 13),
          b.FormatChangingIdx(vuxTypeI16, 9, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, {4, 8, 2}),
          b.DigitalLineIdx(vuxTypePelkoRaw, 9, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, {4})};
}

// Both properties are named "p", so a reader that merged duplicates would fail the round trip.
std::string EntryWith(FileBytes b, const std::string& idx) {
  return b.Entry("/'g'/'c'", idx, {b.StringProp("p", "text"), b.Prop("p", vuxTypeU32, b.U32(7))});
}

TEST(Idx, StandardRecords) {
  // The leading length counts itself: 0x14 is 4 + 4 + 4 + 8 bytes. A string record has 8 more for
  // its total size, hence 0x1C.
  const vuxIdx numbers = ParseIdx(Hex("14000000 03000000 01000000 E803000001000000"));
  EXPECT_TRUE(numbers.isIdentical(vuxIdx(vuxTypeI32, 1, 0x1000003E8)));
  EXPECT_EQ(numbers.GetChunkSize(), 4 * 0x1000003E8u);

  const vuxIdx strings =
      ParseIdx(Hex("0000001C 00000020 00000001 0000000000000002 000000000000000D"), kBigEndian);
  EXPECT_EQ(strings.valuesPerChunk(), 2u);
  EXPECT_EQ(strings.GetChunkSize(), 13u);
  EXPECT_EQ(strings.order(), ByteOrder::kBig);
  // A declared size of 0 still gives 8 bytes, the room that the end offsets of two strings take.
  EXPECT_EQ(ParseIdx(kLittleEndian.StringIdx(2, 0)).GetChunkSize(), 8u);
}

TEST(Idx, PelkoRecords) {
  const vuxIdx numbers =
      ParseIdx(Hex("69120000 02000000 01000000 0900000000000000 01000000"
                   "01000000 02000000 03000000 04000000 05000000 02000000 FFFFFFFF 08000000"));
  const vuxFCScaler& number = numbers.pelko()->AsFormatChanging()->scalers().at(0);
  EXPECT_THAT(std::vector({number.elementType, number.rawBuffer, number.byteOffset,
                           number.bitLayout, number.scale}),
              testing::ElementsAre(1, 2, 3, 4, 5));
  // The widths 0xFFFFFFFF and 8 add up beyond 32 bits, so the sum must be made in 64.
  EXPECT_EQ(numbers.pelko()->GetSampleWidth(), 0x100000007u);

  // In this record the invert field takes a single byte, 04, while its neighbours take four; a
  // wrong width would shift all that follows.
  const vuxIdx lines = ParseIdx(Hex("0000126A 00000005 00000001 0000000000000009 00000001"
                                    "00000001 00000002 00000003 04 00000005 00000001 00000006"),
                                kBigEndian);
  const vuxDLScaler& line = lines.pelko()->AsDigitalLine()->scalers().at(0);
  EXPECT_THAT(
      std::vector<uint32_t>({line.rawBuffer, line.byteOffset, line.line, line.invert, line.scale}),
      testing::ElementsAre(1, 2, 3, 4, 5));
  EXPECT_THAT(lines.pelko()->widths(), testing::ElementsAre(6));

  const vuxIdx raw = ParseIdx(kLittleEndian.FormatChangingIdx(vuxTypePelkoRaw, 1, {{}}, {4}));
  const vuxIdx bare = ParseIdx(kLittleEndian.FormatChangingIdx(vuxTypeI16, 1, {}, {4}));
  EXPECT_TRUE(IsPelkoFCIdxWithScalers(&numbers));
  // Each lacks one condition: the first is of the digital line kind, the second has the raw type,
  // the third has no scalers.
  for (const vuxIdx* idx : {&lines, &raw, &bare}) EXPECT_FALSE(IsPelkoFCIdxWithScalers(idx));
}

TEST(Idx, IsAbbreviatedOnlyAfterAnIdenticalOne) {
  const FileBytes b = kLittleEndian;
  // Neighbouring records differ in a single respect, such as the count, the dimension, the type at
  // equal size, the total size, a width or one scaler field. A comparison that overlooked one of
  // these would abbreviate a record that says something new.
  const std::string records[] = {b.Idx(vuxTypeI32, 2),
                                 b.Idx(vuxTypeI32, 3),
                                 b.Idx(vuxTypeI32, 2, 2),
                                 b.Idx(vuxTypeU32, 2),
                                 b.StringIdx(2, 8),
                                 b.StringIdx(2, 9),
                                 b.FormatChangingIdx(vuxTypeI32, 2, {{}}, {4}),
                                 b.FormatChangingIdx(vuxTypeI32, 2, {{}}, {8}),
                                 b.FormatChangingIdx(vuxTypeI32, 2, {{0, 0, 1, 0, 0}}, {4}),
                                 b.DigitalLineIdx(vuxTypeI32, 2, {{}}, {4}),
                                 b.DigitalLineIdx(vuxTypeI32, 2, {{0, 0, 0, 1, 0}}, {4})};
  for (const std::string& record : records) {
    for (const std::string& earlier : records) {
      const vuxIdx previous = ParseIdx(earlier);
      const auto write = [&](ByteWriter& flat) {
        // The earlier index is passed as the one last written; the writer shortens the record only
        // if the two are identical.
        ParseIdx(record).updateFlatBuffer(flat, &previous);
      };
      EXPECT_EQ(Build(b, write), record == earlier ? b.SameAsLast() : record);
    }
  }
}

TEST(Idx, TypeAndDimensionAreForLife) {
  const vuxIdx first(vuxTypeI32, 1, 5);
  // The number of values may change from segment to segment.
  EXPECT_EQ(CodeOf([&] { vuxIdx(vuxTypeI32, 1, 9).CheckMayFollow(&first); }), vuxOk);
  // Both type and dimension differ here, and the type is reported.
  EXPECT_EQ(CodeOf([&] { vuxIdx(vuxTypeU32, 2, 5).CheckMayFollow(&first); }), vuxErrTypeMismatch);
  EXPECT_EQ(CodeOf([&] { vuxIdx(vuxTypeI32, 2, 5).CheckMayFollow(&first); }),
            vuxErrDimensionMismatch);
}

TEST(ObjEntry, IsBuiltAgainByteForByteInEitherOrder) {
  for (const FileBytes from : kBothOrders) {
    for (const FileBytes to : kBothOrders) {
      for (size_t i = 0; i < EveryIdxField(from).size(); ++i) {
        const ObjEntry entry = Parse(EntryWith(from, EveryIdxField(from)[i]), from, ReadObjEntry);
        const auto write = [&](ByteWriter& flat) {
          // No earlier index is passed, so the record is written in full. A null index stands for
          // an object without raw data.
          WriteObjEntry(flat, entry.path, entry.idx ? &*entry.idx : nullptr, nullptr, entry.props);
        };
        // An entry without data has no index either, so the flag is what tells it from one that
        // repeats.
        EXPECT_FALSE(entry.repeatsLastIdx);
        EXPECT_EQ(Build(to, write), EntryWith(to, EveryIdxField(to)[i]));
      }
    }
  }
}

TEST(ObjEntry, RepeatsTheLastIndexAndEndsItsPathAtAZeroByte) {
  // The path is declared with 6 bytes: four of text, a zero and an "x". The reader drops the last
  // two from the path but must still step over them to find the index field.
  const ObjEntry entry =
      Parse(Hex("06000000 2F276727 0078 00000000 00000000"), kLittleEndian, ReadObjEntry);
  EXPECT_EQ(entry.path, "/'g'");
  EXPECT_TRUE(entry.repeatsLastIdx);
  EXPECT_FALSE(entry.idx);
}

TEST(ObjEntry, CutAnywhereIsRefused) {
  for (const FileBytes b : kBothOrders) {
    for (const std::string& idx : EveryIdxField(b)) {
      const std::string bytes = EntryWith(b, idx);
      for (size_t size = 0; size < bytes.size(); ++size) {
        // The copy is exactly as long as the cut, so a read past the end also leaves the
        // allocation.
        const std::vector<uint8_t> block(BytesOf(bytes), BytesOf(bytes) + size);
        ByteReader reader(block.data(), size, OrderOf(b));
        // With 4 to 8 bytes the length of the path can be read, and the whole block is no longer
        // than the 8 bytes of that path. With 9 to 11 the path is still cut, but the code is the
        // general one.
        const bool pathOutgrowsBlock = size >= 4 && size <= 8;
        ASSERT_EQ(CodeOf([&] { ReadObjEntry(reader); }),
                  pathOutgrowsBlock ? vuxErrTooLarge : vuxErrDamaged)
            << size;
      }
    }
  }
}

TEST(ObjEntry, FalseNumbersAreRefused) {
  const FileBytes b = kBigEndian;
  const std::string huge = b.U32(0xFFFFFFFF);
  // The tag takes the place of the length that starts a plain record; a count of scalers and a
  // count of widths are to follow.
  const std::string pelkoHead = b.U32(kPelkoDigitalLineTag) + b.Idx(vuxTypeU8, 1).substr(4);
  // The sizes include traps: 2^62 values of four bytes come to 2^64, which wraps to 0 in 64 bits,
  // and 7 bytes cannot hold the end offsets of two strings. An unknown type has its own code in an
  // index but counts as damage in a property.
  const std::pair<std::string, int32_t> cases[] = {
      {b.Entry("/", b.Idx(12, 1)), vuxErrUnknownType},
      {b.Entry("/", b.Idx(vuxTypeI32, uint64_t{1} << 62)), vuxErrDamaged},
      {b.Entry("/", b.StringIdx(2, 7)), vuxErrDamaged},
      {b.Entry("/", pelkoHead + huge), vuxErrDamaged},
      {b.Entry("/", pelkoHead + b.U32(0) + huge), vuxErrDamaged},
      {b.Text("/") + b.NoData() + huge, vuxErrDamaged},
      {b.Entry("/", b.NoData(), {huge}), vuxErrTooLarge},
      {b.Entry("/", b.NoData(), {b.Prop("p", vuxTypeString, huge)}), vuxErrDamaged},
      {b.Entry("/", b.NoData(), {b.Prop("p", 0xFFFF0000, "")}), vuxErrDamaged},
  };
  for (const auto& c : cases) {
    // The pointer difference prints the position of the failing case.
    EXPECT_EQ(CodeOf([&] { Parse(c.first, b, ReadObjEntry); }), c.second) << &c - cases;
  }
}

}  // namespace
}  // namespace vuxo::test
