// What the layout of a segment owes to advanced I/O.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "source/buffer/staging.h"
#include "source/model/obj_lookup.h"

namespace vuxo {

// By object id; empty when the channels keep their standard indexes.
using PelkoIndexes = std::vector<std::shared_ptr<const vuxPelkoIdx>>;

// Interleaved channels of several groups are interleaved group by group: each group is one raw
// buffer of Pelko data. This makes their indexes and gives every group its scale. A channel cannot
// change between that form and the standard one, which raises vuxErrLayout.
PelkoIndexes ConvertToPelkoIdx(const vuxObjLookUp& objects, IdxMode mode);

// Channels that were declared out of the order of their ids come last, in the order of their
// declarations, because that is the order of the caller's bytes.
void SortByDeclaration(std::vector<vuxObj*>& objects, const std::vector<uint32_t>& declaredIds);

}  // namespace vuxo
