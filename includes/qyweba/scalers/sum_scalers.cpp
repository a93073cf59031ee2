// Sums and differences of two inputs.
#include <functional>

#include "includes/qyweba/scalers/combining_scaler.h"
#include "includes/qyweba/scalers/scaler_factory.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// Combines doubles. In any other format the first input passes through.
template <typename Operation>
class tArithmeticScaler final : public tCombiningScaler<2> {
 public:
  tArithmeticScaler(tScalerPtr first, tScalerPtr second)
      : tCombiningScaler(first->formats(), std::move(first), std::move(second)) {}

 private:
  void Produce(const tRequest& request) override {
    if (request.format != kScaledDataFormatF64) return PassOn(request);
    Combine<double, double>(request, Operation());
  }
};

using tInputAddingScaler = tArithmeticScaler<std::plus<double>>;
using tInputSubtractingScaler = tArithmeticScaler<std::minus<double>>;

// Adds in the arithmetic of T whichever format is asked for, so 32-bit counts always wrap around.
template <typename T>
class tInputCounterAddingScaler final : public tCombiningScaler<2> {
 public:
  tInputCounterAddingScaler(tScalerPtr first, tScalerPtr second)
      : tCombiningScaler(kCounterFormats & first->formats() & second->formats(), std::move(first),
                         std::move(second)) {}

 private:
  void Produce(const tRequest& request) override {
    if (!supportsFormat(request.format)) return request.Refuse(kStatusCounterFormatNotProduced);
    CombineAsCounter<T, T>(request, [](T a, T b) { return static_cast<double>(a + b); });
  }
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputAddingScaler(tScalerPtr left, tScalerPtr right) {
  return std::make_unique<tInputAddingScaler>(std::move(left), std::move(right));
}

tScalerPtr tScalerFactory::createInputSubtractingScaler(tScalerPtr left, tScalerPtr right) {
  return std::make_unique<tInputSubtractingScaler>(std::move(right), std::move(left));
}

tScalerPtr tScalerFactory::createInputCounterAddingScaler(uint32_t rawDataType, tScalerPtr first,
                                                          tScalerPtr second) {
  if (rawDataType == kRawU32) {
    return std::make_unique<tInputCounterAddingScaler<uint32_t>>(std::move(first),
                                                                 std::move(second));
  }
  if (rawDataType == kRawDouble) {
    return std::make_unique<tInputCounterAddingScaler<double>>(std::move(first), std::move(second));
  }
  return nullptr;
}

}  // namespace nQYZORQ100
