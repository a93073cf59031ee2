#include "source/foundation/type_checks.h"

#include <algorithm>

#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr std::array<vuxDataType, 22> kKnownTypes = {
    vuxTypeVoid,      vuxTypeI8,        vuxTypeI16,      vuxTypeI32,       vuxTypeI64,
    vuxTypeU8,        vuxTypeU16,       vuxTypeU32,      vuxTypeU64,       vuxTypeFloat,
    vuxTypeDouble,    vuxTypeExtended,  vuxTypeFloatAlt, vuxTypeDoubleAlt, vuxTypeExtendedAlt,
    vuxTypeString,    vuxTypeBool,      vuxTypeTime,     vuxTypeOpaque64,  vuxTypePelkoRaw,
    vuxTypeComplex64, vuxTypeComplex128};

// A type's place in this list is the number by which the scaler factory knows it.
constexpr std::array<vuxDataType, 11> kScalerRawTypes = {
    vuxTypeU8,  vuxTypeI8,  vuxTypeU16,   vuxTypeI16,    vuxTypeU32,   vuxTypeI32,
    vuxTypeU64, vuxTypeI64, vuxTypeFloat, vuxTypeDouble, vuxTypeString};

template <size_t Size>
int32_t IndexOf(vuxDataType type, const std::array<vuxDataType, Size>& types) {
  const auto found = std::find(types.begin(), types.end(), type);
  return found == types.end() ? -1 : static_cast<int32_t>(found - types.begin());
}

int32_t StorageError(vuxDataType type) {
  if (type == vuxTypeExtended || type == vuxTypeExtendedAlt) return vuxErrTypeNotStorable;
  return IndexOf(type, kKnownTypes) < 0 ? vuxErrUnknownType : vuxOk;
}

vuxDataType ScaledLike(vuxDataType type) {
  if (type == vuxTypeBool) return vuxTypeU8;
  if (type == vuxTypeFloatAlt) return vuxTypeFloat;
  if (type == vuxTypeDoubleAlt) return vuxTypeDouble;
  return type;
}

}  // namespace

void CheckDimension(uint32_t dimension) {
  if (dimension > 1) ThrowVuxError(vuxErrDimensionTooLarge);
}

uint32_t CheckDataType(vuxDataType type, bool raise) {
  const int32_t code = StorageError(type);
  if (raise) ThrowIfError(code);
  return code == vuxOk ? 0 : 1;
}

const std::array<vuxDataType, 22>& GetVuxDataTypeList() { return kKnownTypes; }

int32_t GetScalerRawDataType(vuxDataType type) {
  return IndexOf(ScaledLike(type), kScalerRawTypes);
}

}  // namespace vuxo
