// Checks that the arguments of many exports need.
#pragma once

#include <cstdint>
#include <cstring>

#include "source/foundation/errors.h"
#include "source/foundation/memory.h"

namespace vuxo {

// The pointer, or vuxErrBadArgument when it is null.
template <typename T>
T* Required(T* pointer) {
  if (pointer == nullptr) ThrowVuxError(vuxErrBadArgument);
  return pointer;
}

// The same for an array, which may be null when it is empty.
template <typename T>
T* Required(T* array, uint64_t count) {
  return count == 0 ? array : Required(array);
}

// The bytes before the first zero, but no more than `maxSize`. It reads no further than that.
inline size_t BoundedStrLen(const char* text, uint32_t maxSize) {
  return maxSize == 0 ? 0 : strnlen(Required(text), maxSize);
}

// Gives new text to the caller or, when there is no place for it, frees it and raises.
inline void HandOut(char** out, Malloced<char> text) {
  Required(out);
  *out = text.release();
}

}  // namespace vuxo
