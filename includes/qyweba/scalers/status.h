// How scalers report that they cannot deliver values. A scaler that is running never raises.
#pragma once

#include <cstdint>

namespace nQYHUTL100 {

// 0 is success and a negative code an error. The first error wins.
class tStatus2 {
 public:
  int32_t code() const { return m_code; }
  bool failed() const { return m_code < 0; }

  void Fail(int32_t code) {
    if (!failed()) m_code = code;
  }

 private:
  int32_t m_code = 0;
};

}  // namespace nQYHUTL100

namespace nQYZORQ100 {

using nQYHUTL100::tStatus2;

inline constexpr int32_t kStatusFormatNotProduced = -200525;
inline constexpr int32_t kStatusElementTooWide = -200789;
inline constexpr int32_t kStatusSensorFormatNotProduced = -29997;
inline constexpr int32_t kStatusCounterFormatNotProduced = -29999;
inline constexpr int32_t kStatusUnknownMapMethod = -229710;

}  // namespace nQYZORQ100
