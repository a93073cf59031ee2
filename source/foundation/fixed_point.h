// Time stamps as numbers: 64 bits of whole seconds and 64 bits of fraction.
#pragma once

#include <cstdint>

#include "interface/vuxo.h"

namespace nQYJX100 {

// A 128-bit two's-complement integer that counts units of 2^-64. The fraction is never negative:
// -1.5 is the whole part -2 and one half.
class tFixedPoint128 {
 public:
  constexpr tFixedPoint128() = default;
  constexpr tFixedPoint128(int64_t whole, uint64_t fraction)
      : m_whole(static_cast<uint64_t>(whole)), m_fraction(fraction) {}

  // Cuts the magnitude to whole units. What lies outside the range, not-a-number included,
  // becomes the largest or the most negative value, by its sign bit.
  explicit tFixedPoint128(double value);

  constexpr int64_t whole() const { return static_cast<int64_t>(m_whole); }
  constexpr uint64_t fraction() const { return m_fraction; }

  // The value as four words, w0 the most significant. `get` skips a null pointer.
  void set(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
  void get(uint32_t* w0, uint32_t* w1, uint32_t* w2, uint32_t* w3) const;

  // Wraps around at the ends of the range.
  tFixedPoint128& operator+=(const tFixedPoint128& other);

 private:
  uint64_t m_whole = 0;  // unsigned, so that it may wrap
  uint64_t m_fraction = 0;
};

}  // namespace nQYJX100

namespace vuxo {

// A time stamp, between the form in which it is stored and the form in which it is calculated.
class vuxATime {
 public:
  constexpr vuxATime() = default;
  constexpr explicit vuxATime(const nQYJX100::tFixedPoint128& value) : m_value(value) {}
  constexpr explicit vuxATime(const vuxTime& time) : m_value(time.seconds, time.fraction) {}

  constexpr const nQYJX100::tFixedPoint128& value() const { return m_value; }

  constexpr vuxTime ToVuxTime() const {
    vuxTime time{};  // the order of its members depends on the processor
    time.seconds = m_value.whole();
    time.fraction = m_value.fraction();
    return time;
  }

  void Get(uint32_t* w0, uint32_t* w1, uint32_t* w2, uint32_t* w3) const {
    m_value.get(w0, w1, w2, w3);
  }
  constexpr uint64_t GetSeconds() const { return static_cast<uint64_t>(m_value.whole()); }
  constexpr uint64_t GetFraction() const { return m_value.fraction(); }

  vuxATime& operator+=(const nQYJX100::tFixedPoint128& seconds) {
    m_value += seconds;
    return *this;
  }

 private:
  nQYJX100::tFixedPoint128 m_value;
};

}  // namespace vuxo
