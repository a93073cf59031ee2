// Scales of one counter or clock: a period as a frequency, a count as a position, a time of year.
#include <ctime>

#include "includes/qyweba/scalers/arithmetic.h"
#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

class tInputReciprocalScaler final : public tSingleInputScaler {
 public:
  explicit tInputReciprocalScaler(tScalerPtr input)
      : tSingleInputScaler(kCounter, std::move(input)) {}

 private:
  void Transform(const tDoubles& block) override {
    constexpr double kNearlyZero = std::numeric_limits<double>::epsilon();
    TransformInPlace(block, [](double x) { return std::fabs(x) < kNearlyZero ? x : 1 / x; });
  }
};

class tPositionEncoderScaler final : public tSingleInputScaler {
 public:
  tPositionEncoderScaler(double increment, tScalerPtr input)
      : tSingleInputScaler(kCounter, std::move(input)), m_increment(increment) {}

 private:
  void Transform(const tDoubles& block) override {
    TransformInPlace(block, [this](double x) { return m_increment * TruncateToI32(x); });
  }

  const double m_increment;
};

// Turns a time of year, whose days count from 1, into seconds from the start of the year. The data
// does not say which year it is, so the scaler starts in the current one and follows each change.
class tGPSOffsetScaler final : public tSingleInputScaler {
 public:
  tGPSOffsetScaler(bool useIRIGOffset, tScalerPtr input)
      : tSingleInputScaler(kCounter, std::move(input)), m_useIRIGOffset(useIRIGOffset) {}

 private:
  static constexpr double kDay = 86400;
  static constexpr double kIRIGOffset = 1.01;

  static uint32_t CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<uint32_t>(local.tm_year + 1900);
  }

  void Transform(const tDoubles& block) override {
    TransformInPlace(
        block, [this](double x) { return m_useIRIGOffset ? AddIRIGOffset(x - kDay) : x - kDay; });
  }

  double AddIRIGOffset(double seconds) {
    const bool isLeapYear = m_year % 400 == 0 || (m_year % 4 == 0 && m_year % 100 != 0);
    const double yearLength = (isLeapYear ? 366 : 365) * kDay;
    if (seconds >= yearLength - kIRIGOffset) {
      m_yearWrapPending = true;
      return kIRIGOffset - (yearLength - seconds);
    }
    if (std::exchange(m_yearWrapPending, false)) ++m_year;
    return seconds + kIRIGOffset;
  }

  const bool m_useIRIGOffset;
  uint32_t m_year = CurrentYear();
  bool m_yearWrapPending = false;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputReciprocalScaler(tScalerPtr input) {
  return std::make_unique<tInputReciprocalScaler>(std::move(input));
}

tScalerPtr tScalerFactory::createPositionEncoderScaler(double increment, tScalerPtr input) {
  return std::make_unique<tPositionEncoderScaler>(increment, std::move(input));
}

tScalerPtr tScalerFactory::createGPSOffsetScaler(bool useIRIGOffset, tScalerPtr input) {
  return std::make_unique<tGPSOffsetScaler>(useIRIGOffset, std::move(input));
}

}  // namespace nQYZORQ100
