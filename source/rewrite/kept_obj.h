#pragma once

#include <cstdint>
#include <optional>

#include "source/model/obj.h"

namespace vuxo {

// An object that goes into a rewritten file, and which of its values do.
struct KeptObj {
  static KeptObj Whole(const vuxObj& obj) { return {&obj, 0, obj.GetIdxList().GetValueCnt()}; }

  const vuxObj* obj;
  uint64_t first;
  uint64_t count;
};

// The same with its place in that file.
struct PlacedObj : KeptObj {
  uint64_t rawSize() const { return idx ? idx->GetChunkSize() : 0; }

  std::optional<vuxIdx> idx;  // all the values as one chunk; none for an object without raw data
  uint64_t position = 0;      // of that chunk
};

}  // namespace vuxo
