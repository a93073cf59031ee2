#include "source/format/data_type.h"

#include "source/foundation/errors.h"

namespace vuxo {

uint32_t getTypeSizeFromWkType(vuxDataType type) {
  switch (type) {
    case vuxTypeVoid:
    case vuxTypePelkoRaw:
      return 0;
    case vuxTypeI8:
    case vuxTypeU8:
    case vuxTypeBool:
      return 1;
    case vuxTypeI16:
    case vuxTypeU16:
      return 2;
    case vuxTypeI32:
    case vuxTypeU32:
    case vuxTypeFloat:
    case vuxTypeFloatAlt:
      return 4;
    case vuxTypeI64:
    case vuxTypeU64:
    case vuxTypeDouble:
    case vuxTypeDoubleAlt:
    case vuxTypeOpaque64:
      return 8;
    case vuxTypeExtended:
    case vuxTypeExtendedAlt:
      return 10;
    case vuxTypeTime:
      return 16;
    case vuxTypeString:
      return kEndOffsetSize;
    default:
      const uint32_t statedSize = type >> 16;
      if (statedSize == 0) ThrowUnlogged(vuxErrUnknownType);
      return statedSize;
  }
}

}  // namespace vuxo
