#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source/foundation/memory.h"
#include "source/storage/file_handle.h"

namespace vuxo {

enum class IdxMode { kNone, kInterleaved, kContiguous };

// What a buffer has staged for the next segment as a whole, beside what its objects hold.
struct SegmentStaging {
  // Forgets all that serves one flush only.
  void Release() noexcept {
    idxMode = IdxMode::kNone;
    interleaved = false;
    rawBlock = {};
    rawBlockCopy.Recycle();
    advChannels.clear();
    groupValueCounts.clear();
  }

  bool hasRawData = false;  // stays set for as long as some object stays in the buffer
  bool interleaved = false;
  IdxMode idxMode = IdxMode::kNone;

  // Rows of interleaved values in processor order: the caller's memory, or `rawBlockCopy`.
  ByteSpan rawBlock{};
  ByteBuffer rawBlockCopy;

  // On advanced storage: the declared channels in the order of their declarations, and the number
  // of values that the interleaved channels of each group have declared.
  std::vector<uint32_t> advChannels;
  std::map<std::string, uint64_t> groupValueCounts;
};

// Where a handle stands in the data file of advanced storage.
struct AdvCursor {
  void SetWritePos(uint64_t position, uint64_t dataSize) {
    writePos = position;
    wasMoved = position < dataSize;
  }

  uint64_t readPos = 0;
  uint64_t writePos = 0;
  bool wasMoved = false;     // the caller has put the write position inside the file
  bool hasHeader = false;    // a header has been flushed since the write position was last set
  bool idxDeclared = false;  // since the last raw write
  uint32_t headerCnt = 0;    // headers written since that declaration
};

}  // namespace vuxo
