/*
 * Corrects a channel's waveform properties in place after values have been cut from it. The stored
 * sample count is lowered first, then the start offset and the time stamp move later by the
 * dropped count times the step between samples. A property is set again only when both its name
 * and its data type match.
 */
#include "source/rewrite/waveform.h"

#include <optional>

#include "source/foundation/fixed_point.h"

namespace vuxo {
namespace {

constexpr std::string_view kPropSamples = "wf_samples";
constexpr std::string_view kPropIncrement = "wf_increment";
constexpr std::string_view kPropStartOffset = "wf_start_offset";
constexpr std::string_view kPropTimeStamp = "QY_ExpTimeStamp";
constexpr std::string_view kPropXDimension = "QY_ExpXDimension";
constexpr std::string_view PROPVAL_WF_F = "f";  // frequency; anything else counts as time

template <typename T>
std::optional<T> FindValue(const vuxPropList& props, std::string_view name, vuxDataType type) {
  const vuxPropAbs* prop = props.Find(name);
  // T has to be the C++ type that getValue writes for `type`, so the stored type is compared
  // before the copy.
  if (prop == nullptr || prop->getType() != type) return std::nullopt;
  T value;
  prop->getValue(&value);
  return value;
}

bool IsOverFrequency(const vuxPropList& props) {
  const vuxPropAbs* dimension = props.Find(kPropXDimension);
  return dimension != nullptr && dimension->getType() == vuxTypeString &&
         dimension->getText() == PROPVAL_WF_F;
}

double GetTimeStep(const vuxPropList& props) {
  const double increment = FindValue<double>(props, kPropIncrement, vuxTypeDouble).value_or(0.0);
  // Over frequency the increment is inverted, so 0.5 gives a step of 2. A missing or zero
  // increment gives a step of 0, which avoids the division and delays nothing.
  return IsOverFrequency(props) && increment != 0.0 ? 1.0 / increment : increment;
}

void LimitSamples(vuxPropList& props, uint64_t keptCnt) {
  const auto samples = FindValue<int32_t>(props, kPropSamples, vuxTypeI32);
  // The count is only lowered: 1000 becomes 400 when 400 values are kept, while 300 stays 300.
  if (!samples || *samples <= int64_t{CheckedU32(keptCnt)}) return;
  const auto limited = static_cast<int32_t>(keptCnt);
  props.Set(vuxCreateProp(kPropSamples, vuxTypeI32, &limited));
}

void DelayStart(vuxPropList& props, double seconds) {
  if (const auto offset = FindValue<double>(props, kPropStartOffset, vuxTypeDouble)) {
    const double later = seconds + *offset;
    props.Set(vuxCreateProp(kPropStartOffset, vuxTypeDouble, &later));
  }
  if (const auto stamp = FindValue<vuxTime>(props, kPropTimeStamp, vuxTypeTime)) {
    vuxATime time(*stamp);
    time += nQYJX100::tFixedPoint128(seconds);
    const vuxTime later = time.ToVuxTime();
    props.Set(vuxCreateProp(kPropTimeStamp, vuxTypeTime, &later));
  }
}

}  // namespace

void AdjustWaveformProps(vuxPropList& props, uint64_t droppedCnt, uint64_t keptCnt) {
  LimitSamples(props, keptCnt);
  // Dropping 100 values at a step of 0.01 moves the start by 1.
  if (droppedCnt != 0) DelayStart(props, static_cast<double>(droppedCnt) * GetTimeStep(props));
}

}  // namespace vuxo
