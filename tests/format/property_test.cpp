/*
 * Checks single properties: how they are read from and written to records in either byte order,
 * copied, compared and converted to numbers. Records are spelled as hexadecimal text, parsed into
 * a property, and flattened again, so that reading and writing are held to the same bytes. Values
 * are compared as raw memory wherever equality of numbers would be too lenient or would fail.
 * Types that cannot be held get their own test, since they must still be read past.
 */
#include "source/format/property.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/format/records.h"
#include "tests/support/error_code.h"

namespace vuxo::test {
namespace {

std::string Flatten(const vuxPropAbs& prop, FileBytes b) {
  return Build(b, [&](ByteWriter& flat) { prop.updateFlatBuffer(flat); });
}

// The value as the host keeps it in memory, which is the form that getValue and vuxCreateProp
// exchange.
template <typename T>
std::string InMemory(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
PropPtr Make(vuxDataType type, T value) {
  return vuxCreateProp("p", type, &value);
}

TEST(Property, EveryFixedTypeIsReadAndWrittenBitForBit) {
  // Every byte differs, which shows that the two fields also change places: a little-endian record
  // starts with the fraction, a big-endian one with the seconds. The complex types below keep
  // their parts in order and reverse each by itself.
  vuxTime time;
  time.seconds = 0x0102030405060708;
  time.fraction = 0x1112131415161718;
  const struct {
    vuxDataType type;
    std::string value;
    const char *little, *big;
  } cases[] = {
      {vuxTypeI8, InMemory<int8_t>(-2), "FE", "FE"},
      {vuxTypeI16, InMemory<int16_t>(-2), "FEFF", "FFFE"},
      {vuxTypeI32, InMemory<int32_t>(-2), "FEFFFFFF", "FFFFFFFE"},
      {vuxTypeI64, InMemory<int64_t>(-2), "FEFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFE"},
      {vuxTypeU8, InMemory<uint8_t>(200), "C8", "C8"},
      {vuxTypeU16, InMemory<uint16_t>(0x0102), "0201", "0102"},
      {vuxTypeU32, InMemory<uint32_t>(0x01020304), "04030201", "01020304"},
      {vuxTypeU64, InMemory<uint64_t>(0x0102030405060708), "0807060504030201", "0102030405060708"},
      {vuxTypeFloat, InMemory(1.0f), "0000803F", "3F800000"},
      {vuxTypeDouble, InMemory(-2.0), "00000000000000C0", "C000000000000000"},
      // Signalling not-a-numbers, and a boolean that is neither 0 nor 1.
      {vuxTypeFloat, InMemory<uint32_t>(0x7F800001), "0100807F", "7F800001"},
      {vuxTypeDouble, InMemory<uint64_t>(0x7FF0000000000001), "010000000000F07F",
       "7FF0000000000001"},
      {vuxTypeBool, InMemory<uint8_t>(7), "07", "07"},
      {vuxTypeTime, InMemory(time), "1817161514131211 0807060504030201",
       "0102030405060708 1112131415161718"},
      {vuxTypeComplex64, InMemory(cmplx64{1, 2}), "0000803F 00000040", "3F800000 40000000"},
      {vuxTypeComplex128, InMemory(cmplx128{1, 2}), "000000000000F03F 0000000000000040",
       "3FF0000000000000 4000000000000000"},
  };
  for (const auto& c : cases) {
    for (const FileBytes b : kBothOrders) {
      SCOPED_TRACE(c.big);
      const std::string record = b.Prop("p", c.type, Hex(b.isBigEndian ? c.big : c.little));
      // Parse also fails if the property leaves any bytes of the record unread.
      const PropPtr read = Parse(record, b, vuxCreatePropFromBuf);
      std::string value(c.value.size(), '\0');
      read->getValue(value.data());
      // Bytes are compared, not numbers, because a not-a-number is unequal even to itself and a
      // pass through a floating-point register could change its bits.
      EXPECT_EQ(value, c.value);
      // Flattening the clone checks the copy and the writer in one go.
      EXPECT_EQ(Flatten(*read->Clone(), b), record);
      EXPECT_TRUE(read->isIdentical(*vuxCreateProp("p", c.type, c.value.data())));
    }
  }
}

TEST(Property, AStringKeepsItsZeroBytes) {
  // In order: name length 1, the name p, type 0x20, text length 3, and the text a, zero, b.
  const std::string record = Hex("00000001 70 00000020 00000003 610062");
  const PropPtr prop = Parse(record, kBigEndian, vuxCreatePropFromBuf);
  EXPECT_EQ(Flatten(*prop, kBigEndian), record);
  EXPECT_EQ(Flatten(*prop, kLittleEndian), Hex("01000000 70 20000000 03000000 610062"));

  char* copy = nullptr;
  prop->getValue(&copy);
  // Four bytes are read, the three of the text and the zero that closes it.
  EXPECT_EQ(std::string(Malloced<char>(copy).get(), 4), Hex("61006200"));
  // A value passed as a C string has no length of its own, so it ends at the first zero; only a
  // record can carry more.
  EXPECT_EQ(vuxCreateProp("p", vuxTypeString, "a\0b")->getText(), "a");
  EXPECT_EQ(CodeOf([] { Make(vuxTypeI32, 1)->getText(); }), vuxErrNotStringProperty);
}

TEST(Property, AValueThatCannotBeHeldIsSkippedAndRefused) {
  // Each type with the number of value bytes its record holds. Parse accepts the record only if
  // exactly these are passed over, so that a following property would be found in the right place.
  const std::pair<vuxDataType, size_t> widths[] = {
      {vuxTypeVoid, 0},         {vuxTypeExtended, 10}, {vuxTypeFloatAlt, 4}, {vuxTypeDoubleAlt, 8},
      {vuxTypeExtendedAlt, 10}, {vuxTypeOpaque64, 8},  {vuxTypePelkoRaw, 0}, {0x60005, 6}};
  const FileBytes b = kLittleEndian;
  for (const auto& each : widths) {
    const vuxDataType type = each.first;
    const std::string record = b.Prop("p", type, std::string(each.second, 'x'));
    const PropPtr prop = Parse(record, b, vuxCreatePropFromBuf)->Clone();
    // Reading and cloning succeed, and the error comes only when the value is asked for or
    // written. The extended type has a code of its own here, though not when a property is made
    // from it below.
    const int32_t code = type == vuxTypeExtended ? vuxErrTypeNotStorable : vuxErrUnknownType;
    EXPECT_EQ(prop->getType(), type);
    EXPECT_FALSE(HasPropValueForm(type));
    EXPECT_EQ(CodeOf([&] { prop->getValue(nullptr); }), code);
    EXPECT_EQ(CodeOf([&] { Flatten(*prop, b); }), code);
    // The sixteen bytes of a vuxTime are more than any width in the table.
    EXPECT_EQ(CodeOf([&] { Make(type, vuxTime{}); }), vuxErrUnknownType);
  }
  // This type is refused already while the record is being read, unlike those above.
  EXPECT_EQ(CodeOf([&] { Parse(b.Prop("p", 12, "xxxx"), b, vuxCreatePropFromBuf); }),
            vuxErrUnknownType);
}

TEST(Property, IdentityIsNameTypeAndBits) {
  const PropPtr zero = Make(vuxTypeDouble, 0.0);
  zero->setProcessed();
  // The processed mark belongs to the one object and does not pass to a clone.
  EXPECT_FALSE(zero->Clone()->isProcessed());
  EXPECT_FALSE(zero->isIdentical(*zero->CloneAs("q")));
  // The two zeros are equal as numbers but differ in the sign bit.
  EXPECT_FALSE(zero->isIdentical(*Make(vuxTypeDouble, -0.0)));
  // The same eight zero bytes under another type are another property.
  EXPECT_FALSE(zero->isIdentical(*Make(vuxTypeU64, uint64_t{0})));
  EXPECT_TRUE(vuxCreateStringProp("p", "a")->isIdentical(*vuxCreateStringProp("p", "a")));
  EXPECT_FALSE(vuxCreateStringProp("p", "a")->isIdentical(*vuxCreateStringProp("p", "b")));
}

TEST(Property, NumbersConvertAlikeOnEveryProcessor) {
  // Integers keep their low bits: -1 becomes the largest unsigned number, and 0x8000000000000001
  // becomes 1 in 32 bits. Floating-point values lose their fraction and are then held to the range
  // of the target, so -2.9 gives -2 or, unsigned, 0. A plain C++ cast leaves values out of range
  // undefined, and processors differ there.
  const struct {
    PropPtr prop;
    int32_t i32;
    uint32_t u32;
    uint64_t u64;
  } cases[] = {
      {Make<int8_t>(vuxTypeI8, -1), -1, UINT32_MAX, UINT64_MAX},
      {Make<uint16_t>(vuxTypeU16, 65535), 65535, 65535, 65535},
      {Make<uint64_t>(vuxTypeU64, 0x8000000000000001), 1, 1, 0x8000000000000001},
      {Make(vuxTypeFloat, 2.9f), 2, 2, 2},
      {Make(vuxTypeDouble, -2.9), -2, 0, 0},
      {Make(vuxTypeDouble, 0x1p63), INT32_MAX, UINT32_MAX, 0x8000000000000000},
      {Make(vuxTypeDouble, 0x1p64), INT32_MAX, UINT32_MAX, UINT64_MAX},
      {Make(vuxTypeDouble, -HUGE_VAL), INT32_MIN, 0, 0},
      {Make(vuxTypeDouble, std::nan("")), 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPropValueAs<int32_t>(*c.prop), c.i32);
    EXPECT_EQ(GetPropValueAs<uint32_t>(*c.prop), c.u32);
    EXPECT_EQ(GetPropValueAs<uint64_t>(*c.prop), c.u64);
  }
  EXPECT_EQ(GetPropValueAs<double>(*cases[0].prop), -1.0);
  // A double has 53 significant bits, so the final 1 of 0x8000000000000001 is rounded away.
  EXPECT_EQ(GetPropValueAs<double>(*cases[2].prop), 0x1p63);
  // A boolean does not count as a number, even though it has a byte that could be converted.
  EXPECT_EQ(CodeOf([] { GetPropValueAs<double>(*Make(vuxTypeBool, true)); }),
            vuxErrBadScaleProperty);
}

}  // namespace
}  // namespace vuxo::test
