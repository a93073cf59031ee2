// Cursors over the bytes of a metadata block. They know their byte order, and the reader its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "source/foundation/byte_order.h"
#include "source/foundation/errors.h"
#include "source/foundation/memory.h"

namespace vuxo {

// Reading past the end raises vuxErrDamaged. The reader does not own the bytes.
class ByteReader {
 public:
  ByteReader(const uint8_t* bytes, size_t size, ByteOrder order)
      : m_bytes(bytes), m_size(size), m_order(order) {}

  ByteOrder order() const { return m_order; }
  size_t size() const { return m_size; }
  size_t remaining() const { return m_size - m_position; }

  const uint8_t* Take(uint64_t size) {
    if (size > remaining()) ThrowVuxError(vuxErrDamaged);
    const uint8_t* taken = m_bytes + m_position;
    m_position += static_cast<size_t>(size);
    return taken;
  }

  template <typename T>
  T Read() {
    return Load<T>(Take(sizeof(T)), m_order);
  }

  template <typename T>
  T Peek() const {
    return ByteReader(*this).Read<T>();
  }

  // A 32-bit length and that many bytes.
  std::string_view ReadText();

 private:
  const uint8_t* m_bytes;
  size_t m_size;
  size_t m_position = 0;
  ByteOrder m_order;
};

// An object path or a property name: like ReadText, but a length that is not below the size of
// the whole block raises vuxErrTooLarge.
std::string_view vuxReadStringFromBuf(ByteReader& reader);

// Appends to a flat buffer that the caller owns.
class ByteWriter {
 public:
  ByteWriter(ByteBuffer& flat, ByteOrder order) : m_flat(flat), m_order(order) {}

  ByteOrder order() const { return m_order; }

  // Room for the caller to fill.
  uint8_t* Extend(uint64_t size) { return m_flat.Extend(size); }

  template <typename T>
  void Write(T value) {
    Store(Extend(sizeof value), value, m_order);
  }

  // A 32-bit length and the bytes.
  void WriteText(std::string_view text);

 private:
  ByteBuffer& m_flat;
  ByteOrder m_order;
};

// Sum and product of numbers from a file. An overflow raises vuxErrDamaged.
inline uint64_t CheckedAdd(uint64_t a, uint64_t b) {
  uint64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) ThrowVuxError(vuxErrDamaged);
  return sum;
}
inline uint64_t CheckedMul(uint64_t a, uint64_t b) {
  uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) ThrowVuxError(vuxErrDamaged);
  return product;
}

}  // namespace vuxo
