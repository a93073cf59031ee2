#pragma once

#include <cstddef>

#include "source/file/load_rec.h"
#include "source/storage/file_handle.h"

namespace vuxo {

// Completes the read records in one pass through the data file. Long runs go straight to their
// destination; short and interleaved ones are picked out of blocks of bounded size, each of which
// serves every record that has values in it. Blocks grow with the number of records, up to 8 MiB,
// so that each record takes several values from each. The caller holds the I/O lock.
void LoadRawData(vuxFileHandle& data, vuxLoadRec* records, size_t recordCnt);

}  // namespace vuxo
