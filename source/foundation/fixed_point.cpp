/*
 * Builds a 128-bit number from a double or four 32-bit words, splits it into words again, and adds
 * with a carry from fraction to whole part. The constructor relies on that addition to negate.
 */
#include "source/foundation/fixed_point.h"

#include <cmath>

namespace nQYJX100 {
namespace {

uint64_t Join(uint32_t high, uint32_t low) { return uint64_t{high} << 32 | low; }

void Split(uint64_t value, uint32_t* high, uint32_t* low) {
  if (high != nullptr) *high = static_cast<uint32_t>(value >> 32);
  if (low != nullptr) *low = static_cast<uint32_t>(value);
}

}  // namespace

tFixedPoint128::tFixedPoint128(double value) {
  const double magnitude = std::fabs(value);
  // Not-a-number needs its own test, since it compares false with the limit.
  if (std::isnan(value) || magnitude >= 0x1p63) {
    *this =
        std::signbit(value) ? tFixedPoint128(INT64_MIN, 0) : tFixedPoint128(INT64_MAX, UINT64_MAX);
    return;
  }
  // Taking off the whole part and scaling by a power of two are both exact.
  const double wholePart = std::floor(magnitude);
  m_whole = static_cast<uint64_t>(wholePart);
  m_fraction = static_cast<uint64_t>((magnitude - wholePart) * 0x1p64);
  // Negation inverts both halves and adds one unit: for -1.5, whole 1 becomes -2, and the fraction
  // 2^63 becomes 2^63 - 1, then 2^63 again.
  if (std::signbit(value)) {
    m_whole = ~m_whole;
    m_fraction = ~m_fraction;
    *this += tFixedPoint128(0, 1);
  }
}

void tFixedPoint128::set(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
  m_whole = Join(w0, w1);
  m_fraction = Join(w2, w3);
}

void tFixedPoint128::get(uint32_t* w0, uint32_t* w1, uint32_t* w2, uint32_t* w3) const {
  Split(m_whole, w0, w1);
  Split(m_fraction, w2, w3);
}

tFixedPoint128& tFixedPoint128::operator+=(const tFixedPoint128& other) {
  const uint64_t sum = m_fraction + other.m_fraction;
  // An unsigned sum that wrapped is smaller than either operand: one half plus one half gives 0,
  // so 1 is carried.
  const uint64_t carry = sum < m_fraction ? 1 : 0;
  m_whole += other.m_whole + carry;
  m_fraction = sum;
  return *this;
}

}  // namespace nQYJX100
