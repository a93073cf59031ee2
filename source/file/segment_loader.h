// Loading walks the chain of segments once and works out every object with its properties and the
// places of its values. It never looks at a value.
#pragma once

#include <cstdint>
#include <functional>

#include "source/file/file.h"

namespace vuxo {

struct LoadOptions {
  uint64_t dataSize = 0;
  bool renameUnique = false;
  // An open last segment is not what a crash left behind: it is being written through this open.
  bool ownsOpenSgmt = false;
  ProgressCallback onProgress;
  // Sees the lead-in and metadata of each segment that is loaded.
  std::function<void(ByteSpan header)> onHeader;
};

struct LoadResult {
  explicit LoadResult(vuxFile& file) : objects(&file) {}

  FileObjects objects;
  SegmentLayout layout;  // of the last segment
  ChainEnd end;
  uint32_t version = 0;       // stays 0 when there is no segment
  uint64_t plainSgmtCnt = 0;  // the segments before the first with Pelko data
  // Nothing may be appended: the last segment is open or cut, or unknown bytes follow it.
  bool lastSgmtIncomplete = false;
};

// From the data file itself. Partial storage that ends inside a segment is loaded without it.
LoadResult LoadFromDataFile(vuxFile& file, const LoadOptions& options);

// From the index file. Raises when that does not parse or does not describe the data file.
LoadResult LoadFromIndexFile(vuxFile& file, vuxFileHandle& index, const LoadOptions& options);

}  // namespace vuxo
