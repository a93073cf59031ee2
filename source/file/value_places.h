#pragma once

#include <cstdint>

#include "source/format/idx_list.h"

namespace vuxo {

// Whether two lists take the same bytes for a channel's values, in the segments from `position` on.
// How those values are divided into chunks plays no part.
bool PlaceValuesAlike(const vuxIdxList& a, const vuxIdxList& b, uint64_t position);

}  // namespace vuxo
