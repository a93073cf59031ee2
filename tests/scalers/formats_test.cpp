// The leaves, the formats that scalers ask of each other, and the driver.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "tests/scalers/chains.h"

namespace vuxo::test {
namespace {

constexpr auto kF64 = iScaler::kScaledDataFormatF64;
constexpr auto kI32 = iScaler::kScaledDataFormatI32;
constexpr auto kU32 = iScaler::kScaledDataFormatU32;
constexpr auto kRaw64 = iScaler::kScaledDataFormatRaw64;
constexpr auto kLines = iScaler::kScaledDataFormatLines;
// The value is 0 because Ask gives 0 with every failure code.
constexpr Answer kRefused{kStatusFormatNotProduced, 0};
constexpr Answer kTooWide{kStatusElementTooWide, 0};

constexpr Answer Is(int64_t value) { return {0, value}; }

TEST(Leaf, ConvertsEachElementTypeInBothByteOrders) {
  using Bytes = std::array<uint8_t, 8>;
  // Read from the low end, these bytes are -2 at every signed width and the largest value but one
  // at every unsigned width, such as 254 in one byte.
  const Bytes minusTwo{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Narrowing differs by type. The I24 value reaches U32 as 0xFFFFFE, without sign bits above the
  // 24. The U64 value 2^53 + 1 rounds to 2^53 as a double and is too wide for 32 bits, while the
  // I64 value 0x100000002 is simply cut to its low half, 2. The last row is the double 3221225472,
  // which fits U32 but stops at INT32_MAX for I32.
  const struct {
    tRawDataType type;
    Bytes littleEndian;
    Answer f64, i32, u32, raw64;
  } cases[] = {
      {kRawU8, minusTwo, Is(254), Is(254), Is(254), Is(254)},
      {kRawI8, minusTwo, Is(-2), Is(-2), Is(0xFFFFFFFE), Is(-2)},
      {kRawU16, minusTwo, Is(65534), Is(65534), Is(65534), Is(65534)},
      {kRawI16, minusTwo, Is(-2), Is(-2), Is(0xFFFFFFFE), Is(-2)},
      {kRawI24, minusTwo, Is(-2), Is(-2), Is(0xFFFFFE), Is(-2)},
      {kRawU32, minusTwo, Is(0xFFFFFFFE), Is(-2), Is(0xFFFFFFFE), Is(0xFFFFFFFE)},
      {kRawI32, minusTwo, Is(-2), Is(-2), Is(0xFFFFFFFE), Is(-2)},
      {kRawU64, {1, 0, 0, 0, 0, 0, 0x20}, Is(1LL << 53), kTooWide, kTooWide, Is((1LL << 53) + 1)},
      {kRawI64, {2, 0, 0, 0, 1}, Is(0x100000002), Is(2), Is(2), Is(0x100000002)},
      {kRawFloat, {0, 0, 0xC0, 0xBF}, Is(-1), Is(-1), Is(0xFFFFFFFF), kRefused},
      {kRawDouble,
       {0, 0, 0, 0, 0, 0, 0xE8, 0x41},
       Is(0xC0000000),
       Is(INT32_MAX),
       Is(0xC0000000),
       kRefused}};
  for (const auto& c : cases) {
    Bytes bytes = c.littleEndian;
    for (const ByteOrder order : {ByteOrder::kLittle, ByteOrder::kBig}) {
      SCOPED_TRACE(testing::Message() << c.type << (order == ByteOrder::kBig ? " big" : " little"));
      EXPECT_EQ(Ask(Leaf(c.type), kF64, bytes, order), c.f64);
      EXPECT_EQ(Ask(Leaf(c.type), kI32, bytes, order), c.i32);
      EXPECT_EQ(Ask(Leaf(c.type), kU32, bytes, order), c.u32);
      EXPECT_EQ(Ask(Leaf(c.type), kRaw64, bytes, order), c.raw64);
      EXPECT_EQ(Ask(Leaf(c.type), kLines, bytes, order), kRefused);
      // Only the bytes of the element are turned round, so the second pass reads the same value in
      // big-endian order. The bytes beyond it stay in place.
      std::reverse(bytes.begin(), bytes.begin() + RawElementSize(c.type));
    }
  }
  // These types have no leaf, and the factory answers with null instead of a scaler that fails
  // later.
  for (const uint32_t type : {10u, 11u, 13u}) EXPECT_EQ(Leaf(type), nullptr);
}

TEST(Leaf, SaturatesFloatingValues) {
  EXPECT_EQ(Ask(Leaf(), kI32, -1e300), Is(INT32_MIN));
  EXPECT_EQ(Ask(Leaf(), kI32, std::nan("")), Is(INT32_MIN));
  EXPECT_EQ(Ask(Leaf(), kU32, 1e300), Is(UINT32_MAX));
  // 2^31 is the first value that I32 cannot hold, yet it must reach U32 exactly and not saturate.
  EXPECT_EQ(Ask(Leaf(), kU32, 0x1p31), Is(0x80000000));
  EXPECT_EQ(Ask(Leaf(), kU32, std::nan("")), Is(0x80000000));
}

TEST(Formats, IntegersPassThroughUntransformed) {
  // Asked for an integer, the scaler hands on its input's value without its formula: 3 stays 3,
  // where the doubles would give 2 * 3 + 1 = 7. The adding scaler below likewise gives 3 and not
  // 6.
  EXPECT_EQ(Ask(Factory::createInputLinearScaler(2, 1, Leaf()), kU32, 3.0), Is(3));
  EXPECT_EQ(Ask(Factory::createInputReciprocalScaler(Leaf(kRawI8)), kRaw64, int8_t{4}), Is(4));
  EXPECT_EQ(Ask(Factory::createInputRTDScaler({}, Leaf()), kI32, -3.0), Is(-3));
  EXPECT_EQ(Ask(Factory::createInputAddingScaler(Leaf(), Leaf()), kU32, 3.0), Is(3));
}

TEST(Formats, CountersTruncateWhenAskedForCounts) {
  // Both inputs come from one sample: the first reads -7 at offset 0, the second 2 at offset 4.
  const std::array<int32_t, 2> pair{-7, 2};
  const auto first = [] { return Leaf(kRawI32); };
  const auto second = [] { return Factory::createInputFormatChangingScaler(kRawI32, 0, 4); };
  // -7 / 2 is -3.5, which is cut to -3 and appears as 2^32 - 3.
  EXPECT_EQ(
      Ask(Factory::createInputDividingScaler(kRawI32, kRawU32, first(), second()), kU32, pair),
      Is(4294967293));
  // Here the first argument is the divisor, and -7 is taken as the unsigned 4294967289. Half of
  // that is 2147483644.5, which loses its fraction.
  EXPECT_EQ(Ask(Factory::createSampleClockedPeriodScaler(second(), first()), kU32, pair),
            Is(2147483644));
  EXPECT_EQ(
      Ask(Factory::createInputCounterAddingScaler(kRawDouble, second(), second()), kU32, pair),
      Is(4));
  EXPECT_EQ(Ask(Factory::createInputMaskingScaler(-1, first(),
                                                  Factory::createCounterStatusScaler(1, second())),
                kU32, pair),
            Is(UINT32_MAX));
}

TEST(Formats, WhatIsNotWrittenIsReported) {
  const auto leaf = [] { return Leaf(kRawU32); };
  // Only the codes are compared, so the sample's value does not matter. Each kind of scaler
  // reports a refused format with a code of its own group.
  const struct {
    tScalerPtr scaler;
    iScaler::tScaledDataFormat format;
    int32_t code;
  } cases[] = {
      {Factory::createInputDigitalLineScaler(0, 0, 0, false), kF64, kStatusFormatNotProduced},
      {Factory::createCounterStatusScaler(1, leaf()), kU32, kStatusFormatNotProduced},
      {Factory::createInputMaskingScaler(0, leaf(), leaf()), kI32, kStatusFormatNotProduced},
      {Factory::createInputDividingScaler(kRawU32, kRawU32, leaf(), Leaf()), kF64,
       kStatusFormatNotProduced},
      {Factory::createSampleClockedPeriodScaler(leaf(), leaf()), kRaw64,
       kStatusSensorFormatNotProduced},
      {Factory::createInputCounterAddingScaler(kRawU32, leaf(), leaf()), kI32,
       kStatusCounterFormatNotProduced},
      // An input that has no counts makes none.
      {Factory::createInputCounterAddingScaler(kRawU32, Leaf(), leaf()), kU32,
       kStatusCounterFormatNotProduced},
      {Factory::createInputRosetteStrainScaler({15968, 15971, 0}, leaf(), leaf(), leaf()), kRaw64,
       kStatusFormatNotProduced},
      {Factory::createInputStrainScaler({}, leaf()), kRaw64, kStatusSensorFormatNotProduced},
      {Factory::createInputTEDSLinearScaler(4, 1, 1, leaf()), kF64, kStatusUnknownMapMethod},
      // The first failure is the one that is kept.
      {Factory::createInputStrainScaler({}, Leaf()), kRaw64, kStatusFormatNotProduced}};
  // The strain scaler appears twice to show which code survives: over a U32 leaf, which can give
  // Raw64, its own refusal counts, but over a double leaf the leaf has already refused.
  for (const auto& c : cases) EXPECT_EQ(Ask(c.scaler, c.format, 1.0).code, c.code) << &c - cases;
}

TEST(Driver, WritesExactlyItsValuesToAnUnalignedPlace) {
  constexpr uint32_t kFirst = 3, kCount = 2500;
  // The second buffer's samples are wider than the elements that are read from them.
  struct Sample {
    int32_t element;
    int32_t unread;
  };
  std::vector<int16_t> narrow(kFirst + kCount);
  // The unread half is -1 so that a reader stepping by the 4 bytes of the element, and not the 8
  // of the sample, would produce wrong sums.
  std::vector<Sample> wide(narrow.size(), {0, -1});
  std::iota(narrow.begin(), narrow.end(), int16_t{0});
  for (size_t i = 0; i < wide.size(); ++i) wide[i].element = static_cast<int32_t>(100000 + i);
  const tRawBuffer buffers[] = {BufferOf(narrow), BufferOf(wide)};
  const auto sum = Factory::createInputAddingScaler(Leaf(kRawI16), Leaf(kRawI32, 1));

  // One guard byte on each side catches writes outside the values, and the first one also pushes
  // the destination to an odd offset.
  std::vector<uint8_t> bytes(1 + kCount * sizeof(double) + 1, 0xEE);
  tStatus2 status;
  scaleRawData(&bytes[1], {buffers, kHostOrder, kFirst, kCount}, *sum, status);

  EXPECT_EQ(bytes.front(), 0xEE);
  EXPECT_EQ(bytes.back(), 0xEE);
  for (uint32_t i = 0; i < kCount; ++i) {
    // Both buffers are read from sample 3 on, so the first sum is 3 + 100003 = 100006.
    ASSERT_EQ(Load<double>(&bytes[1 + i * sizeof(double)], kHostOrder), 100000 + 2 * (kFirst + i));
  }
}

// A tree of n levels has 2^n leaves, so eleven levels add 2048 copies of the input.
tScalerPtr SumTree(int levels) {
  return levels == 0 ? Leaf()
                     : Factory::createInputAddingScaler(SumTree(levels - 1), SumTree(levels - 1));
}

TEST(Driver, NeedsMemoryByDepthAndNotBySize) {
  const tScalerPtr tree = SumTree(11);
  // The tree has 4,095 scalers. Fewer than 32 blocks can suffice only if the memory of one
  // finished branch is used again for the next.
  EXPECT_LT(tree->blocksNeeded(), 32u);
  EXPECT_EQ(Scaled(tree, {1, -3}), (Doubles{2048, -6144}));
}

}  // namespace
}  // namespace vuxo::test
