// Scales as a file stores them.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tests/support/file_bytes.h"

namespace vuxo::test {

using Doubles = std::vector<double>;
using Lines = std::vector<uint8_t>;

inline const std::string kChannel = "/'g'/'c'";
inline constexpr uint32_t kRaw = vuxScaleInputRaw;

// The element types of Pelko records.
enum : uint32_t { kU8, kI8, kU16, kI16, kU32, kI32, kU64, kI64, kFloat, kDouble, kI24 = 12 };

// One key of a scale, without the type's name in front. Doubles are a whole array.
struct Key {
  std::string name;
  // ScaleProps finds the stored type by the position of the alternative, so a change of their
  // order must be made in kTypes as well.
  std::variant<double, int32_t, uint32_t, uint64_t, bool, Doubles> value;
};

// A scale without a type is one that a Pelko record stands for.
struct Scale {
  std::string type = {};
  std::vector<Key> keys = {};
  // Follows the type unless a case sets it. It must stay declared after type, because members are
  // initialized in that order.
  std::string keyPrefix = type;
};
using Scales = std::vector<Scale>;

inline Scale Linear(double slope, double intercept, uint32_t input = kRaw) {
  return {"Linear", {{"Slope", slope}, {"Y_Intercept", intercept}, {"Input_Source", input}}};
}

// The operands are numbers of scales in the same list.
inline Scale Add(uint32_t left, uint32_t right) {
  return {"Add", {{"Left_Operand_Input_Source", left}, {"Right_Operand_Input_Source", right}}};
}

inline FileBytes::Pieces ScaleProps(FileBytes b, const Scales& scales) {
  // The count is written even for an empty list, and it includes scales without a type.
  FileBytes::Pieces props{b.Prop("QY_Number_Of_Scales", vuxTypeU32, b.U32(scales.size()))};
  for (size_t i = 0; i < scales.size(); ++i) {
    const std::string prefix = "QY_Scale[" + std::to_string(i) + "]_";
    // A scale without a type writes nothing, yet keeps its number, so those behind it are still
    // found.
    if (!scales[i].type.empty())
      props.push_back(b.StringProp(prefix + "Scale_Type", scales[i].type));
    for (const Key& key : scales[i].keys) {
      // For example QY_Scale[1]_Linear_Slope.
      const std::string name = prefix + scales[i].keyPrefix + "_" + key.name;
      const auto add = [&](const auto& value) {
        // An array becomes a _Size property followed by one double per element, named [0], [1] and
        // so on.
        if constexpr (std::is_same_v<decltype(value), const Doubles&>) {
          props.push_back(b.Prop(name + "_Size", vuxTypeU32, b.U32(value.size())));
          for (size_t j = 0; j < value.size(); ++j) {
            props.push_back(
                b.Prop(name + "[" + std::to_string(j) + "]", vuxTypeDouble, b.Number(value[j])));
          }
        } else {
          // In the order of the variant's alternatives. Doubles, the last of them, has no entry
          // because the branch above takes it.
          constexpr vuxDataType kTypes[] = {vuxTypeDouble, vuxTypeI32, vuxTypeU32, vuxTypeU64,
                                            vuxTypeBool};
          props.push_back(b.Prop(name, kTypes[key.value.index()], b.Number(value)));
        }
      };
      std::visit(add, key.value);
    }
  }
  return props;
}

}  // namespace vuxo::test
