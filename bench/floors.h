// The same work by bare system calls and plain loops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/data_files.h"

namespace vuxo::bench {

// One write for each flush.
void WriteBare(const std::string& path, const Recording& recording);

// These take the raw data to be the last bytes of the file.
void ReadBare(const std::string& path, std::vector<double>& values);
void PickBare(const std::string& path, std::vector<double>& values, uint32_t channelCnt);
void ScaleBare(const std::string& path, std::vector<double>& values);

void CopyBare(const std::string& path, const std::string& copyPath);

}  // namespace vuxo::bench
