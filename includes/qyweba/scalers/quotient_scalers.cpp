// Quotients of two 32-bit counters. A zero divisor gives 0.
#include <type_traits>

#include "includes/qyweba/scalers/combining_scaler.h"
#include "includes/qyweba/scalers/scaler_factory.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// A double holds each 32-bit integer exactly, so one function serves signed and unsigned
// numerators, and the division keeps its fraction: 7 over 2 gives 3.5.
double Quotient(double numerator, uint32_t denominator) {
  return denominator == 0 ? 0 : numerator / denominator;
}

template <typename Numerator>
class tInputDividingScaler final : public tCombiningScaler<2> {
 public:
  tInputDividingScaler(tScalerPtr numerator, tScalerPtr denominator)
      : tCombiningScaler(FormatsOf(*numerator, *denominator), std::move(numerator),
                         std::move(denominator)) {}

 private:
  static tFormats FormatsOf(const iScaler& numerator, const iScaler& denominator) {
    const tFormats wanted = std::is_signed_v<Numerator> ? kSigned : kUnsigned;
    // Both inputs must offer their integer format. If one does not, the set is empty: the scaler
    // can still be built, but Produce refuses each request.
    return (numerator.formats() & wanted) && (denominator.formats() & kUnsigned) ? kCounterFormats
                                                                                 : 0;
  }

  void Produce(const tRequest& request) override {
    if (!supportsFormat(request.format)) return request.Refuse();
    CombineAsCounter<Numerator, uint32_t>(request, Quotient);
  }
};

// The second input divided by the first.
class tSampleClockedPeriodScaler final : public tCombiningScaler<2> {
 public:
  // The inputs change places here, so that `second` becomes the numerator of Quotient: 4 in the
  // first and 10 in the second give 2.5. The formats are fixed and do not depend on the inputs.
  tSampleClockedPeriodScaler(tScalerPtr first, tScalerPtr second)
      : tCombiningScaler(kCounterFormats, std::move(second), std::move(first)) {}

 private:
  void Produce(const tRequest& request) override {
    // This refusal carries the sensor code, while tInputDividingScaler uses the default one.
    if (!supportsFormat(request.format)) return request.Refuse(kStatusSensorFormatNotProduced);
    CombineAsCounter<uint32_t, uint32_t>(request, Quotient);
  }
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputDividingScaler(uint32_t numeratorType,
                                                     uint32_t denominatorType, tScalerPtr numerator,
                                                     tScalerPtr denominator) {
  // The type codes pick the template argument, and with it the format asked of the numerator.
  if (numeratorType == kRawU32 && denominatorType == kRawU32) {
    return std::make_unique<tInputDividingScaler<uint32_t>>(std::move(numerator),
                                                            std::move(denominator));
  }
  if (numeratorType == kRawI32 && denominatorType == kRawU32) {
    return std::make_unique<tInputDividingScaler<int32_t>>(std::move(numerator),
                                                           std::move(denominator));
  }
  // The inputs were handed over by value, so they are destroyed even though no scaler is built.
  return nullptr;
}

tScalerPtr tScalerFactory::createSampleClockedPeriodScaler(tScalerPtr first, tScalerPtr second) {
  return std::make_unique<tSampleClockedPeriodScaler>(std::move(first), std::move(second));
}

}  // namespace nQYZORQ100
