/*
 * Gathers the properties of one new scale in a list: the constructor puts in the status, count and
 * type, and later calls append theirs through Set, which builds each name from the scale's number
 * and the key.
 */
#include "source/scaling/scale_writer.h"

#include <limits>

#include "source/foundation/errors.h"
#include "source/scaling/scale_names.h"

namespace vuxo {

ScaleWriter::ScaleWriter(uint32_t scale, std::string_view type) : m_scale(scale) {
  if (scale > uint32_t{std::numeric_limits<int32_t>::max()}) ThrowUnlogged(vuxErrTooLarge);
  // Scales are numbered from 0, so adding scale 2 makes the count 3; the check above keeps the sum
  // from wrapping.
  const uint32_t scaleCnt = scale + 1;
  m_props.Append(vuxCreateStringProp(kPropScalingStatus, kStatusUnscaled));
  m_props.Append(vuxCreateProp(kPropNumberOfScales, vuxTypeU32, &scaleCnt));
  m_props.Append(vuxCreateStringProp(ScalePropName(scale, kScaleTypeKey), type));
}

void ScaleWriter::SetScaleArrayProp(std::string_view key, const double* values, uint32_t count) {
  if (values == nullptr && count != 0) ThrowVuxError(vuxErrBadArgument);
  // The size is written even when it is 0, and no elements follow it then.
  SetScaleProp(SizeKey(key), count);
  for (uint32_t i = 0; i < count; ++i) Set(ElementKey(key, i), vuxTypeDouble, values + i);
}

void ScaleWriter::Set(std::string_view key, vuxDataType type, const void* value) {
  m_props.Append(vuxCreateProp(ScalePropName(m_scale, key), type, value));
}

}  // namespace vuxo
