#pragma once

#include <cstddef>
#include <cstdint>

namespace vuxo::test {

// While this lives, operator new fails on every thread for a block above `maxSize`, and for every
// block after the first `maxCount`.
class ShortMemory {
 public:
  explicit ShortMemory(size_t maxSize, int32_t maxCount = INT32_MAX);
  ShortMemory(const ShortMemory&) = delete;
  ShortMemory& operator=(const ShortMemory&) = delete;
  ~ShortMemory();
};

}  // namespace vuxo::test
