#pragma once

#include "interface/vuxo.h"
#include "source/foundation/type_checks.h"

namespace vuxo {

// Whether scales apply to a channel of the type. Those of a group pass over all other channels.
inline bool IsScalableType(vuxDataType type) {
  switch (type) {
    case vuxTypeString:
    case vuxTypeBool:
    case vuxTypeTime:
    case vuxTypeComplex64:
    case vuxTypeComplex128:
      return false;
    default:
      return CheckDataType(type, /*raise=*/false) == 0;
  }
}

}  // namespace vuxo
