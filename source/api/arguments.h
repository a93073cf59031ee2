// Checks that the arguments of many exports need.
#pragma once

#include <cstdint>
#include <string_view>

#include "source/foundation/errors.h"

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

// Raises vuxErrBadPath for a path that cannot be that of a file.
inline void CheckFilePath(std::string_view path) {
  if (path.empty() || path == "/") ThrowVuxError(vuxErrBadPath);
}

}  // namespace vuxo
