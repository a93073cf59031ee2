// Questions about a file by its path, which lead-ins alone can answer.
#pragma once

#include <cstdint>
#include <string>

#include "source/file/fragmentation.h"

namespace vuxo {

// An open file is asked and any other is read. The caller holds the call lock of the path.
uint32_t GetFileVersion(const std::string& path);

// Takes no lock, and so judges whatever the data file and the index file hold at the moment.
bool IsDefragmentNeeded(std::string path, const FragmentationLimits& limits);

}  // namespace vuxo
