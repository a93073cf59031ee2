// From a thermocouple's voltage to its temperature, or back. Nothing is clamped: beyond the ranges
// of the standard the outer polynomials go on.
#include <cmath>

#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"
#include "includes/qyweba/scalers/thermocouple_tables.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

double convertThermocouple(const tRangeContainer& function, double x) {
  size_t range = 0;
  while (range < function.boundaries.size() && function.boundaries[range] < x) ++range;

  const tRange& coefficients = function.ranges[range];
  double y = 0;
  for (size_t k = coefficients.size(); k > 0; --k) y = y * x + coefficients[k - 1];

  const double* alpha = function.alphaValues;
  if (alpha && range == function.boundaries.size()) {
    const double distance = x - alpha[2];
    y += alpha[0] * std::exp(alpha[1] * (distance * distance));
  }
  return y;
}

class tInputThermocoupleMultiRangePolynomialScaler final : public tSingleInputScaler {
 public:
  tInputThermocoupleMultiRangePolynomialScaler(const tRangeContainer& function, tScalerPtr input)
      : tSingleInputScaler(kSensor, std::move(input)), m_function(function) {}

 private:
  void Transform(const tDoubles& block) override {
    TransformInPlace(block, [this](double x) { return convertThermocouple(m_function, x); });
  }

  const tRangeContainer& m_function;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(uint32_t type,
                                                                             int32_t direction,
                                                                             tScalerPtr input) {
  const tRangeContainer* function =
      direction == 0 ? getVoltsToTempRangeContainer(type) : getTempToVoltsRangeContainer(type);
  RequireParameters(function != nullptr);
  return std::make_unique<tInputThermocoupleMultiRangePolynomialScaler>(*function,
                                                                        std::move(input));
}

}  // namespace nQYZORQ100
