// The shape of a scaler that combines the values of several inputs, sample by sample.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

#include "includes/qyweba/scalers/arithmetic.h"
#include "includes/qyweba/scalers/scaler.h"

namespace nQYZORQ100 {

template <uint32_t kInputs>
class tCombiningScaler : public iScaler {
 protected:
  // `inputs` is taken over only after `formats` has been worked out, which may look at them.
  template <typename... Inputs>
  tCombiningScaler(tFormats formats, Inputs&&... inputs)
      : iScaler(formats, kInputs + std::max({inputs->blocksNeeded()...})),
        m_inputs{std::forward<Inputs>(inputs)...} {}

  // Delivers `formula(a, b, ...)` of the values of the inputs, each taken as the type in `Values`
  // that stands at its place.
  template <typename... Values, typename Formula>
  void Combine(const tRequest& request, Formula formula) {
    static_assert(sizeof...(Values) == kInputs);
    CombineInputs<Values...>(request, formula, std::index_sequence_for<Values...>());
  }

  // The same for a formula that gives a double, which is truncated when a count is asked for.
  template <typename... Values, typename Formula>
  void CombineAsCounter(const tRequest& request, Formula formula) {
    if (request.format == kScaledDataFormatF64) return Combine<Values...>(request, formula);
    Combine<Values...>(request,
                       [=](Values... values) { return TruncateToU32(formula(values...)); });
  }

  // Delivers the values of the first input as they are.
  void PassOn(const tRequest& request) {
    m_inputs[0]->scale(request.raw, request.format, request.blocks, request.status);
  }

 private:
  static constexpr tScaledDataFormat FormatOf(double) { return kScaledDataFormatF64; }
  static constexpr tScaledDataFormat FormatOf(int32_t) { return kScaledDataFormatI32; }
  static constexpr tScaledDataFormat FormatOf(uint32_t) { return kScaledDataFormatU32; }
  static constexpr tScaledDataFormat FormatOf(uint64_t) { return kScaledDataFormatRaw64; }

  // Every input has a block of its own, apart from the result, whose values may be wider. An
  // input's scratch space is the blocks of the inputs that have not run yet.
  template <typename... Values, typename Formula, size_t... kIndex>
  void CombineInputs(const tRequest& request, Formula formula, std::index_sequence<kIndex...>) {
    tValueBlock* const operands = request.blocks + 1;
    (m_inputs[kIndex]->scale(request.raw, FormatOf(Values()), operands + kIndex, request.status),
     ...);
    if (request.status.failed()) return;
    request.Deliver([=](size_t i) { return formula(operands[kIndex].template Get<Values>(i)...); });
  }

  const std::array<tScalerPtr, kInputs> m_inputs;
};

}  // namespace nQYZORQ100
