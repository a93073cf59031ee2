// Which data types and array dimensions the library accepts.
#pragma once

#include <array>
#include <cstdint>

#include "interface/vuxo.h"

namespace vuxo {

// Only single values are stored: a dimension above 1 raises vuxErrDimensionTooLarge.
void CheckDimension(uint32_t dimension);

// 0 when values of the type can be stored. Otherwise 1 or, with `raise`, vuxErrTypeNotStorable
// for the two extended types and vuxErrUnknownType for the rest.
uint32_t CheckDataType(vuxDataType type, bool raise = true);

// Every code that the format knows, storable or not.
const std::array<vuxDataType, 22>& GetVuxDataTypeList();

// The number by which the scaler factory knows the type, or -1.
int32_t GetScalerRawDataType(vuxDataType type);

}  // namespace vuxo
