// Reading a property of any numeric type as the number type that the reader needs.
#include <cmath>
#include <limits>
#include <type_traits>

#include "source/format/property.h"

namespace vuxo {
namespace {

// A plain cast is undefined outside the range, and the two processors answer it differently.
template <typename Integer>
Integer TruncateSaturating(double value) {
  using Limits = std::numeric_limits<Integer>;
  // Not-a-number fails both comparisons below and would otherwise reach the undefined cast.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  // For uint64_t the maximum becomes 2^64 as a double, one more than fits, so the comparison has
  // to include equality. For int32_t, 3e9 gives 2147483647, while -2.7 passes both checks and is
  // cut to -2.
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}

template <typename T, typename Stored>
T Convert(const vuxPropAbs& prop) {
  Stored value{};
  // getValue copies as many bytes as the property's type has, so `Stored` must be the C++ type of
  // that very data type.
  prop.getValue(&value);
  if constexpr (std::is_floating_point_v<Stored> && std::is_integral_v<T>) {
    return TruncateSaturating<T>(value);
  } else {
    // Integers are not saturated: an int8_t of -1 read as uint32_t gives 4294967295.
    return static_cast<T>(value);
  }
}

}  // namespace

template <typename T>
T GetPropValueAs(const vuxPropAbs& prop) {
  switch (prop.getType()) {
    case vuxTypeI8:
      return Convert<T, int8_t>(prop);
    case vuxTypeI16:
      return Convert<T, int16_t>(prop);
    case vuxTypeI32:
      return Convert<T, int32_t>(prop);
    case vuxTypeI64:
      return Convert<T, int64_t>(prop);
    case vuxTypeU8:
      return Convert<T, uint8_t>(prop);
    case vuxTypeU16:
      return Convert<T, uint16_t>(prop);
    case vuxTypeU32:
      return Convert<T, uint32_t>(prop);
    case vuxTypeU64:
      return Convert<T, uint64_t>(prop);
    case vuxTypeFloat:
      return Convert<T, float>(prop);
    case vuxTypeDouble:
      return Convert<T, double>(prop);
    default:
      ThrowVuxError(vuxErrBadScaleProperty);
  }
}

// The template's body is visible only here, so a caller's number type needs an instantiation in
// this list to link.
template int32_t GetPropValueAs(const vuxPropAbs&);
template uint32_t GetPropValueAs(const vuxPropAbs&);
template uint64_t GetPropValueAs(const vuxPropAbs&);
template double GetPropValueAs(const vuxPropAbs&);

}  // namespace vuxo
