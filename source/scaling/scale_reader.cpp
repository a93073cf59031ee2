/*
 * Looks up the keys of a scale among an object's properties and turns them into typed values. Find
 * tolerates an absent key and serves the questions that may be answered with no; Require raises
 * and counts each value it finds. The array methods build on GetArray, which calls itself for
 * nested arrays, and every number ends in Require. ChainBuilder limits its work by that count.
 */
#include "source/scaling/scale_reader.h"

#include <algorithm>
#include <charconv>

#include "source/foundation/errors.h"
#include "source/scaling/scale_names.h"

namespace vuxo {
namespace {

// The scale that a property of this name would belong to.
std::optional<uint32_t> ScaleOf(std::string_view name) {
  // Skips the prefix and the character after it, a bracket or an underscore, so
  // "QY_Scale[12]_Table_Size" is parsed from position 9 and gives 12. The prefix itself is not
  // compared: HasAdvancedAPIScale looks the scale up by its full name afterwards.
  const size_t numberStart = kScalePrefix.size() + 1;
  if (name.size() <= numberStart) return std::nullopt;
  uint32_t scale = 0;
  const auto parsed = std::from_chars(name.data() + numberStart, name.data() + name.size(), scale);
  // Parsing stops at the first character that is no digit. A number beyond uint32_t fails and
  // gives no scale.
  return parsed.ec == std::errc() ? std::optional(scale) : std::nullopt;
}

}  // namespace

uint32_t GetScaleCnt(const vuxPropList& props) {
  const vuxPropAbs* count = props.Find(kPropNumberOfScales);
  return count ? GetPropValueAs<uint32_t>(*count) : 0;
}

bool IsAdvancedAPIScale(const vuxPropList& props, uint32_t scale) {
  return ScaleReader(props, scale).IsOfType(kAdvancedAPIScale);
}

bool HasAdvancedAPIScale(const vuxPropList& props, uint32_t count) {
  // A file may claim billions of scales, so only those that have a property are looked at.
  return std::any_of(props.begin(), props.end(), [&](const PropPtr& prop) {
    const std::optional<uint32_t> scale = ScaleOf(prop->GetName());
    // The range test comes first and spares the lookup for scales that do not count.
    return scale && *scale < count && IsAdvancedAPIScale(props, *scale);
  });
}

std::optional<std::string_view> ScaleReader::GetType() const {
  const vuxPropAbs* type = Find(kScaleTypeKey);
  // An absent type is an answer, not an error: ChainBuilder makes a Pelko leaf of such a scale. A
  // type that is not text does raise.
  if (type == nullptr) return std::nullopt;
  if (type->getType() != vuxTypeString) ThrowVuxError(vuxErrBadScaleProperty);
  return type->getText();
}

bool ScaleReader::HasNumber(std::string_view key) const {
  const vuxPropAbs* prop = Find(key);
  // This relies on the numeric types lying together in vuxDataType, from vuxTypeI8 to
  // vuxTypeDouble. A type added between them would count as a number.
  return prop != nullptr && prop->getType() >= vuxTypeI8 && prop->getType() <= vuxTypeDouble;
}

bool ScaleReader::IsOfType(std::string_view type) const {
  const vuxPropAbs* prop = Find(kScaleTypeKey);
  return prop != nullptr && prop->getType() == vuxTypeString && IsScaleType(prop->getText(), type);
}

bool ScaleReader::GetFlag(std::string_view key) {
  const vuxPropAbs& prop = Require(key);
  if (prop.getType() != vuxTypeBool) ThrowVuxError(vuxErrBadScaleProperty);
  uint8_t flag = 0;
  prop.getValue(&flag);
  return flag != 0;
}

// The stored size is not trusted with memory: the array grows as its elements are found.
template <typename GetElement>
auto ScaleReader::GetArray(std::string_view key, GetElement getElement) {
  std::vector<decltype(getElement(key))> elements;
  const auto size = GetScaleProp<uint32_t>(SizeKey(key));
  // With a claimed size of a million and 3 elements present, the fourth lookup raises. A size of 0
  // gives an empty array.
  for (uint32_t i = 0; i < size; ++i) elements.push_back(getElement(ElementKey(key, i)));
  return elements;
}

std::vector<double> ScaleReader::GetScaleArrayProp(std::string_view key) {
  return GetArray(key, [this](std::string_view element) { return GetScaleProp<double>(element); });
}

std::vector<std::vector<double>> ScaleReader::GetScaleArray2Prop(std::string_view key) {
  // Each row is an array under its own element key, so row 1 of K has the size K[1]_Size and the
  // elements K[1][0], K[1][1] and so on. Rows may differ in length.
  return GetArray(key, [this](std::string_view row) { return GetScaleArrayProp(row); });
}

std::vector<nQYZORQ100::tTEDSPolynomial> ScaleReader::GetScaleArray3Prop(std::string_view key) {
  const auto getTerm = [this](std::string_view pair) {
    // A pair has exactly two elements and no size key, unlike the arrays around it.
    return nQYZORQ100::tTEDSTerm{GetScaleProp<double>(ElementKey(pair, 0)),
                                 GetScaleProp<double>(ElementKey(pair, 1))};
  };
  return GetArray(key, [&](std::string_view row) { return GetArray(row, getTerm); });
}

const vuxPropAbs* ScaleReader::Find(std::string_view key) const {
  std::string name = ScalePropName(m_scale, key);
  if (const vuxPropAbs* prop = m_props.Find(name)) return prop;
  // Some writers cannot put brackets into a name.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '[' || c == ']'; }, '_');
  return m_props.Find(name);
}

const vuxPropAbs& ScaleReader::Require(std::string_view key) {
  const vuxPropAbs* prop = Find(key);
  if (prop == nullptr) ThrowVuxError(vuxErrBadScaleProperty);
  // Only values that were found are counted; questions asked through Find alone cost nothing.
  ++m_valuesRead;
  return *prop;
}

}  // namespace vuxo
