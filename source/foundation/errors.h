// How failures are raised inside the library.
#pragma once

#include <cstdint>
#include <limits>

#include "interface/vuxo.h"

namespace vuxo {

// Raises vuxException, after writing a record to the error log when that is on.
[[noreturn]] void ThrowVuxError(int32_t code);

// Raises vuxException without a log record.
[[noreturn]] void ThrowUnlogged(int32_t code);

inline void ThrowIfError(int32_t code) {
  if (code != vuxOk) ThrowVuxError(code);
}

// Raises the code that stands for the calling thread's error number, or `defaultCode` when there
// is none, and leaves the number to the application. So it comes straight after the call that
// failed, and a file operation that fails without a system error sets the number to 0.
[[noreturn]] void ThrowFromErrno(int32_t defaultCode);

// The value, or vuxErrTooLarge when it does not fit.
inline uint32_t CheckedU32(uint64_t value) {
  if (value > std::numeric_limits<uint32_t>::max()) ThrowUnlogged(vuxErrTooLarge);
  return static_cast<uint32_t>(value);
}

}  // namespace vuxo
