// Bridge and resistance measurements.
#include <limits>

#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// Transform compares these numbers with the configuration in the parameters, so they must stay as
// they are.
enum tBridgeConfiguration : uint32_t {
  kFullBridgeI = 10183,
  kFullBridgeII = 10184,
  kFullBridgeIII = 10185,
  kHalfBridgeI = 10188,
  kHalfBridgeII = 10189,
  kQuarterBridgeI = 10271,
  kQuarterBridgeII = 10272
};

// From the output voltage of a bridge to strain. An unknown configuration leaves the voltage.
class tInputStrainScaler final : public tSingleInputScaler {
 public:
  // Keeps its own copy of the parameters, so the caller's need not outlive the scaler.
  tInputStrainScaler(const tStrainParameters& bridge, tScalerPtr input)
      : tSingleInputScaler(kSensor, std::move(input)), m_bridge(bridge) {}

 private:
  // Chooses the formula once for each block and not for each value. Apply does the steps that all
  // configurations share.
  void Transform(const tDoubles& block) override {
    const double v = m_bridge.poissonRatio;
    const double gf = m_bridge.gageFactor;
    // Makes up for the signal lost in the lead wires: 0.7 ohms of lead on a 350 ohm gage give
    // 1.002. Only the half and quarter bridges use it.
    const double leads = m_bridge.leadWireResistance / m_bridge.gageResistance + 1;
    switch (m_bridge.configuration) {
      case kFullBridgeI:
        return Apply(block, [=](double vr) { return -vr / gf; });
      case kFullBridgeII:
        // The divisor is gf * (v + 1). A ratio of 0.001 with v = 0.3 and gf = 2 gives -0.002 /
        // 2.6, about -0.00077.
        return Apply(block, [=](double vr) { return vr * -2 / (v * gf + gf); });
      case kFullBridgeIII:
        return Apply(block, [=](double vr) { return vr * -2 / (gf * ((v + 1) - vr * (v - 1))); });
      case kHalfBridgeI:
        return Apply(block, [=](double vr) {
          return vr * -4 * leads / (gf * ((v + 1) - 2 * vr * (v - 1)));
        });
      case kHalfBridgeII:
        return Apply(block, [=](double vr) { return vr * -2 * leads / gf; });
      case kQuarterBridgeI:
      case kQuarterBridgeII:
        // The ratio also stands in the divisor, so strain is not proportional to it. With gf = 2
        // and no lead resistance, 0.001 gives -0.004 / 2.004, about -0.001996. At a ratio of -0.5
        // the divisor is 0.
        return Apply(block, [=](double vr) { return vr * -4 * leads / (gf * (2 * vr + 1)); });
    }
  }

  // `strainOf` takes the change of the bridge's voltage, as a share of the excitation.
  template <typename StrainOf>
  void Apply(const tDoubles& block, StrainOf strainOf) const {
    // The offset of the unstrained bridge is taken off before the division: 0.006 V with an
    // initial 0.001 V and 5 V of excitation is a ratio of 0.001. The gain adjustment multiplies
    // the finished strain, not the voltage, which matters where the formula is not linear.
    TransformInPlace(block, [&](double volts) {
      const double ratio = (volts - m_bridge.initialBridgeVoltage) / m_bridge.voltageExcitation;
      return strainOf(ratio) * m_bridge.gainAdjustment;
    });
  }

  const tStrainParameters m_bridge;
};

// From the resistance of a gage to the output of a bridge that nominal resistors complete.
class tSoftwareQuarterBridgeCompletionScaler final : public tSingleInputScaler {
 public:
  tSoftwareQuarterBridgeCompletionScaler(double nominal, tScalerPtr input)
      : tSingleInputScaler(kSensor, std::move(input)), m_nominal(nominal) {}

 private:
  void Transform(const tDoubles& block) override {
    // A gage at its nominal value gives 0, and 351 ohms against 350 give about -0.00071. A
    // negative resistance or NaN gives 0.5, the same as 0 ohms.
    TransformInPlace(block,
                     [this](double r) { return r >= 0 ? m_nominal / (r + m_nominal) - 0.5 : 0.5; });
  }

  const double m_nominal;
};

// The resistance that, in parallel with the leakage, gives the measured one.
class tInputResistanceWithLeakageScaler final : public tSingleInputScaler {
 public:
  tInputResistanceWithLeakageScaler(double leakage, tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)), m_leakage(leakage) {}

 private:
  void Transform(const tDoubles& block) override {
    // Solves 1/r = 1/R + 1/leakage for R: a measured 99 with a leakage of 9900 gives 100. A
    // parallel circuit cannot measure as much as its leakage alone, and the divisor would be 0 or
    // negative there, so such values become the largest double. NaN stays NaN.
    TransformInPlace(block, [this](double r) {
      return r >= m_leakage ? std::numeric_limits<double>::max() : r * m_leakage / (m_leakage - r);
    });
  }

  const double m_leakage;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

// Like the two below, takes over the input, which then belongs to the new scaler.
tScalerPtr tScalerFactory::createInputStrainScaler(const tStrainParameters& bridge,
                                                   tScalerPtr input) {
  return std::make_unique<tInputStrainScaler>(bridge, std::move(input));
}

tScalerPtr tScalerFactory::createSoftwareQuarterBridgeCompletionScaler(double nominalResistance,
                                                                       tScalerPtr input) {
  return std::make_unique<tSoftwareQuarterBridgeCompletionScaler>(nominalResistance,
                                                                  std::move(input));
}

tScalerPtr tScalerFactory::createInputResistanceWithLeakageScaler(double leakage,
                                                                  tScalerPtr input) {
  return std::make_unique<tInputResistanceWithLeakageScaler>(leakage, std::move(input));
}

}  // namespace nQYZORQ100
