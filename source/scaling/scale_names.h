// A scale is stored as ordinary properties of an object. The key K of scale i is the property
// QY_Scale[i]_K. An array K is K_Size and the elements K[0], K[1] and so on, each of which may be
// an array in turn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vuxo {

inline constexpr std::string_view kScalePrefix = "QY_Scale";
inline constexpr std::string_view kScaleTypeKey = "Scale_Type";

// The type of a scale that has no keys and stands for the scale before it.
inline constexpr std::string_view kAdvancedAPIScale = "AdvancedAPI";

inline std::string ElementKey(std::string_view key, uint32_t position) {
  return std::string(key) + '[' + std::to_string(position) + ']';
}

inline std::string SizeKey(std::string_view key) { return std::string(key) + "_Size"; }

inline std::string ScalePropName(uint32_t scale, std::string_view key) {
  return ElementKey(kScalePrefix, scale).append("_").append(key);
}

// A stored type need only begin with the name of a known one.
inline bool IsScaleType(std::string_view stored, std::string_view known) {
  return stored.substr(0, known.size()) == known;
}

}  // namespace vuxo
