// Arithmetic that gives the same result on every processor.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace nQYZORQ100 {

// Truncates toward zero and saturates. NaN gives the lowest value.
inline int32_t TruncateToI32(double x) {
  using Limits = std::numeric_limits<int32_t>;
  if (x >= Limits::max()) return Limits::max();
  return x > Limits::min() ? static_cast<int32_t>(x) : Limits::min();
}

// Truncates toward zero and saturates at the top. A negative value gives the two's complement of
// its signed conversion.
inline uint32_t TruncateToU32(double x) {
  constexpr uint32_t kTopBit = 0x80000000;
  if (x >= kTopBit) return static_cast<uint32_t>(TruncateToI32(x - kTopBit)) | kTopBit;
  return static_cast<uint32_t>(TruncateToI32(x));
}

// WithFastFma runs a loop that calls std::fma. Not every x86-64 has the instruction, so the
// compiler calls the mathematics library for each value; a second copy of the loop serves the
// processors that do. The choice is a plain branch, since a loader's resolver would run before the
// sanitizers start.
#if defined(__x86_64__) && !defined(__FMA__)
template <typename Loop>
__attribute__((target("fma"), flatten)) void WithFmaInstruction(Loop loop) {
  loop();
}

template <typename Loop>
void WithFastFma(Loop loop) {
  __builtin_cpu_supports("fma") ? WithFmaInstruction(loop) : loop();
}
#else
template <typename Loop>
void WithFastFma(Loop loop) {
  loop();
}
#endif

}  // namespace nQYZORQ100
