// Reading scales out of the properties of an object.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "includes/qyweba/scalers/scaler_parameters.h"
#include "source/format/prop_list.h"

namespace vuxo {

// 0 when the properties do not say.
uint32_t GetScaleCnt(const vuxPropList& props);

// Whether the scale, or any of the first `count`, is of the type "AdvancedAPI".
bool IsAdvancedAPIScale(const vuxPropList& props, uint32_t scale);
bool HasAdvancedAPIScale(const vuxPropList& props, uint32_t count);

// The keys of one scale. One that is absent or of the wrong type raises vuxErrBadScaleProperty.
class ScaleReader {
 public:
  ScaleReader(const vuxPropList& props, uint32_t scale) : m_props(props), m_scale(scale) {}

  uint32_t scale() const { return m_scale; }

  // Empty for a scale that a record of a Pelko index stands for.
  std::optional<std::string_view> GetType() const;

  // Neither raises: what is absent or of another data type gives false.
  bool HasNumber(std::string_view key) const;
  bool IsOfType(std::string_view type) const;

  // A number of any stored type, as int32_t, uint32_t, uint64_t or double.
  template <typename T>
  T GetScaleProp(std::string_view key) {
    return GetPropValueAs<T>(Require(key));
  }
  bool GetFlag(std::string_view key);

  // An array of numbers, of arrays of numbers, and of arrays of pairs.
  std::vector<double> GetScaleArrayProp(std::string_view key);
  std::vector<std::vector<double>> GetScaleArray2Prop(std::string_view key);
  std::vector<nQYZORQ100::tTEDSPolynomial> GetScaleArray3Prop(std::string_view key);

  // How many values have been read so far.
  uint64_t valuesRead() const { return m_valuesRead; }

 private:
  const vuxPropAbs* Find(std::string_view key) const;
  const vuxPropAbs& Require(std::string_view key);

  template <typename GetElement>
  auto GetArray(std::string_view key, GetElement getElement);

  const vuxPropList& m_props;
  const uint32_t m_scale;
  uint64_t m_valuesRead = 0;
};

}  // namespace vuxo
