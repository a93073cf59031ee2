// What goes into a chain of scalers, and what its scalers hand to each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "source/foundation/byte_order.h"

namespace nQYZORQ100 {

// The most samples that a scaler converts in one step: few enough to stay in the cache.
inline constexpr uint32_t kCopyBufferSizeInSamples = 1024;

// Samples of equal width, back to back. They need no alignment.
struct tRawBuffer {
  const uint8_t* bytes = nullptr;
  size_t stride = 0;
};

// The samples `first` to `first + count - 1` of every raw buffer of a channel. Whoever runs a chain
// makes sure that each leaf finds its buffer here, and its element within that buffer's samples.
struct tRawSamples {
  const tRawBuffer* buffers = nullptr;
  vuxo::ByteOrder order = vuxo::kHostOrder;
  uint32_t first = 0;
  uint32_t count = 0;
};

// Room for the values of one step, in any format. They lie back to back.
class tValueBlock {
 public:
  template <typename T>
  T Get(size_t i) const {
    T value;
    std::memcpy(&value, m_bytes + i * sizeof value, sizeof value);
    return value;
  }

  // Makes `valueAt(i)` value i, for each i below `count` in rising order.
  template <typename ValueAt>
  void Fill(size_t count, ValueAt valueAt) {
    for (size_t i = 0; i < count; ++i) {
      const auto value = valueAt(i);
      static_assert(sizeof value <= kWidestValue);
      std::memcpy(m_bytes + i * sizeof value, &value, sizeof value);
    }
  }

  const uint8_t* data() const { return m_bytes; }

 private:
  static constexpr size_t kWidestValue = 8;

  alignas(kWidestValue) uint8_t m_bytes[kCopyBufferSizeInSamples * kWidestValue];
};

}  // namespace nQYZORQ100
