// The ITS-90 thermocouple reference functions and their inverses (IEC 60584-1), in microvolts and
// degrees Celsius.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nVUXO_15_2::nQYWEBA100 {

// A view of a constant array.
template <typename T>
class tConstants {
 public:
  template <size_t kSize>
  constexpr tConstants(const T (&values)[kSize]) : m_values(values), m_size(kSize) {}

  constexpr size_t size() const { return m_size; }
  constexpr const T& operator[](size_t i) const { return m_values[i]; }

 private:
  const T* m_values;
  size_t m_size;
};

// The coefficients of one polynomial, constant term first.
using tRange = tConstants<double>;

// Range i ends at boundary i, inclusive. The outer ranges have no end.
struct tRangeContainer {
  tConstants<double> boundaries;
  tConstants<tRange> ranges;
  // a0, a1 and a2 of a term a0 exp(a1 (x - a2)^2) that the last range adds, or null.
  const double* alphaValues = nullptr;
};

// Null for a code that is no thermocouple type.
const tRangeContainer* getTempToVoltsRangeContainer(uint32_t type);
const tRangeContainer* getVoltsToTempRangeContainer(uint32_t type);

}  // namespace nVUXO_15_2::nQYWEBA100
