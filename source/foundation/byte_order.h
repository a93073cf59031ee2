// Byte order. Bytes are reversed exactly when the file's order differs from the processor's, and
// this header alone knows which that is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "interface/vuxo.h"

namespace vuxo {

enum class ByteOrder : uint8_t { kLittle, kBig };

inline constexpr ByteOrder kHostOrder =
    __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? ByteOrder::kBig : ByteOrder::kLittle;

constexpr bool NeedsSwap(ByteOrder order) { return order != kHostOrder; }

inline uint16_t Reversed(uint16_t word) { return __builtin_bswap16(word); }
inline uint32_t Reversed(uint32_t word) { return __builtin_bswap32(word); }
inline uint64_t Reversed(uint64_t word) { return __builtin_bswap64(word); }

// Copies a value of 1, 2, 4, 8 or 16 bytes with its last byte first. `to` may equal `from`.
template <size_t Size>
void CopyReversed(void* to, const void* from) {
  if constexpr (Size == 1) {
    std::memmove(to, from, 1);
  } else if constexpr (Size == 16) {
    uint64_t halves[2];
    std::memcpy(halves, from, Size);
    CopyReversed<8>(to, &halves[1]);
    CopyReversed<8>(static_cast<uint8_t*>(to) + 8, &halves[0]);
  } else {
    std::conditional_t<Size == 2, uint16_t, std::conditional_t<Size == 4, uint32_t, uint64_t>> word;
    static_assert(sizeof word == Size);
    std::memcpy(&word, from, Size);
    word = Reversed(word);
    std::memcpy(to, &word, Size);
  }
}

// Reverses a value of 2, 4, 8 or 16 bytes in place and leaves any other size alone.
inline void SwapBytes(void* value, uint32_t size) {
  if (size == 2) CopyReversed<2>(value, value);
  if (size == 4) CopyReversed<4>(value, value);
  if (size == 8) CopyReversed<8>(value, value);
  if (size == 16) CopyReversed<16>(value, value);
}

// A number from bytes in the given order. The bytes need no alignment.
template <typename T>
T Load(const void* bytes, ByteOrder order) {
  static_assert(std::is_arithmetic_v<T>);
  T value;
  std::memcpy(&value, bytes, sizeof value);
  if (NeedsSwap(order)) CopyReversed<sizeof value>(&value, &value);
  return value;
}

template <typename T>
void Store(void* bytes, T value, ByteOrder order) {
  static_assert(std::is_arithmetic_v<T>);
  if (NeedsSwap(order)) CopyReversed<sizeof value>(&value, &value);
  std::memcpy(bytes, &value, sizeof value);
}

// What copying must know about a value: its size, and the size of the parts that are reversed
// one by one. A part size that SwapBytes leaves alone means that the value is copied as it is.
struct ValueShape {
  uint32_t size = 0;
  uint32_t partSize = 0;

  // For taking values of `type` between `order` and the processor's order, in either direction.
  // A complex value is reversed by component, everything else as a whole.
  static constexpr ValueShape Of(vuxDataType type, uint32_t size, ByteOrder order) {
    if (!NeedsSwap(order)) return Untouched(size);
    const bool isComplex = type == vuxTypeComplex64 || type == vuxTypeComplex128;
    return {size, isComplex ? size / 2 : size};
  }
  static constexpr ValueShape Untouched(uint32_t size) { return {size, 1}; }

  constexpr bool isReversed() const { return partSize > 1; }
};

// Copies `count` values that lie `fromStride` bytes apart to places `toStride` bytes apart,
// reversing them as `shape` says. Source and destination may be the same, but must not overlap
// otherwise. Neither needs any alignment, and with a count of 0 both may be null.
void CopyStridedValues(void* to, size_t toStride, const void* from, size_t fromStride, size_t count,
                       ValueShape shape);

// The same for values that lie back to back.
inline void CopyValues(void* to, const void* from, size_t count, ValueShape shape) {
  CopyStridedValues(to, shape.size, from, shape.size, count, shape);
}

}  // namespace vuxo
