// How much of the heap the process holds, to see that memory is given back.
#pragma once

#include <malloc.h>

#include <cstdint>

namespace vuxo::test {

// What the process has taken from the heap and not given back. 0 under the address sanitizer,
// which keeps the heap to itself.
inline int64_t GetAllocatedBytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

}  // namespace vuxo::test
