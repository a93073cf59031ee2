/*
 * Checks the loading, storing, swapping and bulk copying of values in both byte orders. Single
 * numbers are compared with spelled-out results, while copies are compared with a slow
 * byte-by-byte model built in ExpectCopy. Most data starts one byte into its buffer, so that code
 * relying on aligned addresses would be exercised too.
 */
#include "source/foundation/byte_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace vuxo {
namespace {

using Bytes = std::vector<uint8_t>;

// Yields 1, 2, 3 and so on, so each byte tells where it came from.
Bytes Counting(size_t size) {
  Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), uint8_t{1});
  return bytes;
}

bool IsReversible(uint32_t size) { return size == 2 || size == 4 || size == 8 || size == 16; }

TEST(ByteOrder, NumbersAreTheSameOnEveryProcessor) {
  const Bytes bytes = Counting(9);
  // Index 1 holds the value 2, and the bytes from there on are 2, 3, 4 up to 9.
  EXPECT_EQ(Load<uint8_t>(&bytes[1], ByteOrder::kBig), 0x02);
  EXPECT_EQ(Load<int16_t>(&bytes[1], ByteOrder::kBig), 0x0203);
  EXPECT_EQ(Load<uint32_t>(&bytes[1], ByteOrder::kLittle), 0x05040302u);
  EXPECT_EQ(Load<uint64_t>(&bytes[1], ByteOrder::kBig), 0x0203040506070809u);
  EXPECT_EQ(Load<uint64_t>(&bytes[1], ByteOrder::kLittle), 0x0908070605040302u);

  Bytes stored(9);
  Store(&stored[1], 1.5f, ByteOrder::kBig);
  Store(&stored[5], 1.5f, ByteOrder::kLittle);
  // 1.5f is 0x3FC00000; the leading zero shows that nothing was written before the first value.
  EXPECT_EQ(stored, (Bytes{0, 0x3F, 0xC0, 0, 0, 0, 0, 0xC0, 0x3F}));
}

TEST(ByteOrder, SwapBytesReversesFourSizesOnly) {
  for (uint32_t size = 0; size <= 17; ++size) {
    // One byte more than the largest size tried, so a write past the end would show.
    Bytes bytes = Counting(18);
    Bytes expected = bytes;
    if (IsReversible(size)) std::reverse(expected.data(), expected.data() + size);
    SwapBytes(bytes.data(), size);
    EXPECT_EQ(bytes, expected) << size;
  }
}

TEST(ByteOrder, ComplexValuesAreReversedByComponent) {
  // The order the host does not use, whichever that is, so that the shapes below really need
  // reversing.
  const ByteOrder other = NeedsSwap(ByteOrder::kBig) ? ByteOrder::kBig : ByteOrder::kLittle;
  EXPECT_EQ(ValueShape::Of(vuxTypeComplex128, 16, other).partSize, 8u);
  // A time is reversed as one block of sixteen, a complex value as two parts of eight.
  EXPECT_EQ(ValueShape::Of(vuxTypeTime, 16, other).partSize, 16u);
  EXPECT_FALSE(ValueShape::Of(vuxTypeComplex128, 16, kHostOrder).isReversed());
}

// Copies between odd addresses, and compares all of the destination, gaps included.
void ExpectCopy(ValueShape shape, size_t toStride, size_t fromStride, bool inPlace) {
  constexpr size_t kCount = 11;
  // The longest source is 1 + 11 * 21 = 232 bytes, so the count never wraps round to zero. A
  // source byte strayed into a gap of the zeroed destination is therefore visible.
  const Bytes source = Counting(1 + kCount * fromStride);
  Bytes actual = inPlace ? source : Bytes(1 + kCount * toStride);
  Bytes expected = actual;
  for (size_t i = 0; i < kCount; ++i) {
    uint8_t* value = &expected[1 + i * toStride];
    std::copy_n(&source[1 + i * fromStride], shape.size, value);
    // Parts of 1, 3 or 10 bytes are copied as they are. For a shape of 8 in parts of 4, the bytes
    // 1 to 8 become 4 3 2 1 8 7 6 5.
    for (size_t at = 0; IsReversible(shape.partSize) && at < shape.size; at += shape.partSize) {
      std::reverse(value + at, value + at + shape.partSize);
    }
  }
  CopyStridedValues(&actual[1], toStride, inPlace ? &actual[1] : &source[1], fromStride, kCount,
                    shape);
  EXPECT_EQ(actual, expected) << shape.size << " bytes in parts of " << shape.partSize
                              << ", strides " << toStride << " and " << fromStride;
}

TEST(ByteOrder, CopiesEveryShapeWithEveryStride) {
  const ValueShape shapes[] = {{1, 1},   {2, 1}, {4, 1}, {8, 1}, {16, 1},  {3, 1}, {3, 3},
                               {10, 10}, {2, 2}, {4, 4}, {8, 8}, {16, 16}, {8, 4}, {16, 8}};
  for (const ValueShape shape : shapes) {
    for (const size_t toStride : {shape.size, shape.size + 3}) {
      ExpectCopy(shape, toStride, shape.size, false);
      ExpectCopy(shape, toStride, shape.size + 5, false);
      // In place, both strides must agree, since source and destination are the same values.
      ExpectCopy(shape, toStride, toStride, true);
    }
    // With no values to copy, null pointers are accepted.
    CopyValues(nullptr, nullptr, 0, shape);
  }
}

}  // namespace
}  // namespace vuxo
