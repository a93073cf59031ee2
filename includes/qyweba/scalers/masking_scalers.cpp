// Marking the samples that a status word calls invalid.
#include "includes/qyweba/scalers/combining_scaler.h"
#include "includes/qyweba/scalers/scaler_factory.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// Gives the sentinel in place of the data wherever the mask is 0.
class tInputMaskingScaler final : public tCombiningScaler<2> {
 public:
  tInputMaskingScaler(int32_t sentinel, tScalerPtr data, tScalerPtr mask)
      : tCombiningScaler(kCounterFormats, std::move(data), std::move(mask)), m_sentinel(sentinel) {}

 private:
  void Produce(const tRequest& request) override {
    if (!supportsFormat(request.format)) return request.Refuse();
    request.format == kScaledDataFormatF64 ? Mask<double>(request) : Mask<uint32_t>(request);
  }

  template <typename T>
  void Mask(const tRequest& request) {
    const auto sentinel = static_cast<T>(m_sentinel);
    Combine<T, uint64_t>(request, [=](T data, uint64_t mask) { return mask ? data : sentinel; });
  }

  const int32_t m_sentinel;
};

// Keeps some bits of a status word. Its values serve as a mask and as nothing else.
class tCounterStatusScaler final : public tCombiningScaler<1> {
 public:
  tCounterStatusScaler(uint64_t mask, tScalerPtr input)
      : tCombiningScaler(kRaw64, std::move(input)), m_mask(mask) {}

 private:
  void Produce(const tRequest& request) override {
    if (!supportsFormat(request.format)) return request.Refuse();
    Combine<uint64_t>(request, [this](uint64_t word) { return word & m_mask; });
  }

  const uint64_t m_mask;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputMaskingScaler(int32_t sentinel, tScalerPtr data,
                                                    tScalerPtr mask) {
  return std::make_unique<tInputMaskingScaler>(sentinel, std::move(data), std::move(mask));
}

tScalerPtr tScalerFactory::createCounterStatusScaler(uint64_t mask, tScalerPtr input) {
  return std::make_unique<tCounterStatusScaler>(mask, std::move(input));
}

}  // namespace nQYZORQ100
