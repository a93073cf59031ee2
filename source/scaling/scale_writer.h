#pragma once

#include <cstdint>
#include <string_view>

#include "source/format/prop_list.h"

namespace vuxo {

// Collects the properties that add one scale to an object, so that it gets all of them or none.
class ScaleWriter {
 public:
  // Begins with the status, the new number of scales and the type. A number that the exports
  // could not hand out raises vuxErrTooLarge.
  ScaleWriter(uint32_t scale, std::string_view type);

  // The type of the value is that of the property.
  void SetScaleProp(std::string_view key, double value) { Set(key, vuxTypeDouble, &value); }
  void SetScaleProp(std::string_view key, uint32_t value) { Set(key, vuxTypeU32, &value); }
  void SetScaleProp(std::string_view key, int32_t value) { Set(key, vuxTypeI32, &value); }

  // Null values raise vuxErrBadArgument, unless the count is 0.
  void SetScaleArrayProp(std::string_view key, const double* values, uint32_t count);

  uint32_t scale() const { return m_scale; }
  vuxPropList& props() { return m_props; }

 private:
  void Set(std::string_view key, vuxDataType type, const void* value);

  const uint32_t m_scale;
  vuxPropList m_props;
};

}  // namespace vuxo
