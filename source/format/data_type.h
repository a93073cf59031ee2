#pragma once

#include <cstdint>

#include "interface/vuxo.h"

namespace vuxo {

// Each string of a chunk has an end offset of this size.
inline constexpr uint32_t kEndOffsetSize = sizeof(uint32_t);

// The width of one value in bytes: for a string that of its end offset, and 0 for no value and
// for Pelko raw data. A code from 0x10000 up carries its width in its upper half; any other code
// that the format does not know raises vuxErrUnknownType.
uint32_t getTypeSizeFromWkType(vuxDataType type);

}  // namespace vuxo
