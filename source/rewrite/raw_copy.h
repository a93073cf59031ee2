// Moving the kept values of a rewrite to their places in the target. However many there are, they
// pass through `piece`, a buffer of at least a few kilobytes.
#pragma once

#include <cstdint>
#include <vector>

#include "source/rewrite/kept_obj.h"
#include "source/rewrite/target_file.h"

namespace vuxo {

inline constexpr uint32_t kRewritePieceSize = 1'000'000;

// Every channel must have raw data, and none of them strings.
void CopyNumbers(const vuxFile& source, const std::vector<const PlacedObj*>& channels,
                 TargetFile& target, ByteBuffer& piece);

// The bytes that the kept strings take as one chunk. The sizes that the source's indexes state are
// no help: a chunk may be longer than its text.
uint64_t MeasureStrings(const vuxFile& source, const KeptObj& channel);

void CopyStrings(const vuxFile& source, const PlacedObj& channel, TargetFile& target,
                 ByteBuffer& piece);

}  // namespace vuxo
