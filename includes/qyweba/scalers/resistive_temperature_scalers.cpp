// From the voltage across an RTD or a thermistor, through its resistance, to its temperature.
#include <cmath>

#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

constexpr int32_t kTwoWire = 2;
constexpr int32_t kThreeWire = 3;
constexpr uint32_t kVoltageExcitation = 10322;

// The sensor's own share of a measured resistance, which is never negative.
double WithoutLeads(double resistance, int32_t configuration, double leadResistance) {
  // Two wires put both leads into the measurement, three wires only one: 110 ohms with leads of 2
  // ohms become 106 or 108. Other configurations keep the reading.
  if (configuration == kTwoWire) resistance -= 2 * leadResistance;
  if (configuration == kThreeWire) resistance -= leadResistance;
  return resistance < 0 ? 0 : resistance;
}

class tInputRTDScaler final : public tSingleInputScaler {
 public:
  tInputRTDScaler(const tRTDParameters& rtd, tScalerPtr input)
      : tSingleInputScaler(kSensor, std::move(input)), m_rtd(rtd) {}

 private:
  void Transform(const tDoubles& block) override {
    TransformInPlace(block, [this](double volts) {
      const double r = WithoutLeads(volts / m_rtd.currentExcitation, m_rtd.resistanceConfiguration,
                                    m_rtd.leadWireResistance);
      // The nominal resistance belongs to 0 degrees, so this comparison finds the side of freezing
      // before the temperature is known.
      return r < m_rtd.r0NominalResistance ? BelowFreezing(r) : AboveFreezing(r);
    });
  }

  // Here the equation is a quadratic.
  double AboveFreezing(double r) const {
    const double r0 = m_rtd.r0NominalResistance;
    const double r0A = r0 * m_rtd.a;
    const double r0B = r0 * m_rtd.b;
    // This form of the root does not divide by b, so b may be 0. With r0 = 100, a = 0.004, b = 0
    // and r = 140 it is -40 / (-0.5 * 0.8) = 100.
    return (r0 - r) / (-0.5 * (r0A + std::sqrt(r0A * r0A - 4 * r0B * (r0 - r))));
  }

  // Here it is a quartic, solved by fixed-point iteration.
  double BelowFreezing(double r) const {
    constexpr double kTolerance = 0.1;
    constexpr int kMaxSteps = 500;
    // The four factors come from dividing r / r0 = 1 + a*t + b*t^2 + c*(t - 100)*t^3 by a and
    // isolating the linear t.
    const double k = (r / m_rtd.r0NominalResistance - 1) / m_rtd.a;
    const double k2 = m_rtd.b / m_rtd.a;
    const double k3 = 100 * m_rtd.c / m_rtd.a;
    const double k4 = m_rtd.c / m_rtd.a;
    // The start values differ by more than the tolerance, so the loop is entered. With r0 = 100, a
    // = 0.004, b = c = 0 and r = 80, the first step gives -50 and the second confirms it. After
    // kMaxSteps the last estimate is returned.
    double t = -100;
    double previous = 0;
    for (int step = 0; step < kMaxSteps && std::fabs(t - previous) > kTolerance; ++step) {
      previous = t;
      const double square = t * t;
      t = k - k2 * square + k3 * (square * t) - k4 * (square * square);
    }
    return t;
  }

  const tRTDParameters m_rtd;
};

class tInputThermistorScaler final : public tSingleInputScaler {
 public:
  tInputThermistorScaler(const tThermistorParameters& thermistor, tScalerPtr input)
      : tSingleInputScaler(kSensor, std::move(input)), m_thermistor(thermistor) {}

 private:
  void Transform(const tDoubles& block) override {
    TransformInPlace(block, [this](double volts) {
      const tThermistorParameters& p = m_thermistor;
      const double logR = std::log(Resistance(volts));
      // The reciprocal is in kelvins, and the offset shifts it to the wanted scale. With a =
      // 0.001, b = 0.00025, c = 0 and logR = 8 it is 1 / 0.003 = 333.33, and an offset of 273.15
      // leaves 60.18.
      return 1 / (p.a + logR * (p.b + logR * (p.c * logR))) - p.temperatureOffset;
    });
  }

  double Resistance(double volts) const {
    const tThermistorParameters& p = m_thermistor;
    // Any other type counts as excitation by a current, where Ohm's law is enough.
    if (p.excitationType != kVoltageExcitation) {
      return WithoutLeads(volts / p.excitationValue, p.resistanceConfiguration,
                          p.leadWireResistance);
    }
    // In a voltage divider only three wires are corrected for.
    const double lead = p.resistanceConfiguration == kThreeWire ? p.leadWireResistance : 0;
    // The divider solved for the sensor: 2 volts measured, 5 volts of excitation and a reference
    // of 3000 ohms give -3000 * 2 / (2 - 5) = 2000.
    return WithoutLeads(-p.r1ReferenceResistance * volts / (volts - p.excitationValue),
                        p.resistanceConfiguration, lead);
  }

  const tThermistorParameters m_thermistor;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputRTDScaler(const tRTDParameters& rtd, tScalerPtr input) {
  return std::make_unique<tInputRTDScaler>(rtd, std::move(input));
}

tScalerPtr tScalerFactory::createInputThermistorScaler(const tThermistorParameters& thermistor,
                                                       tScalerPtr input) {
  return std::make_unique<tInputThermistorScaler>(thermistor, std::move(input));
}

}  // namespace nQYZORQ100
