#pragma once

#include <cstdint>
#include <limits>

#include "qy/zel/exception.h"

namespace qy::zel {

// The count as a `To`, or OutOfRange when it does not fit.
template <typename To>
To NumericCast(uint64_t count) {
  if (count > static_cast<uint64_t>(std::numeric_limits<To>::max())) {
    throw exception::OutOfRange(__LINE__, __FILE__);
  }
  return static_cast<To>(count);
}

}  // namespace qy::zel
