// Telling whether two spellings of a path lead to one file.
#pragma once

#include <string>

namespace vuxo {

// Whether `path` leads to the data file at `dataPath` or to its index file, or would if that
// existed: through links, through another way to the folder, or in other letter case.
bool IsDataOrIndexFile(const std::string& path, const std::string& dataPath);

}  // namespace vuxo
