#pragma once

#include <functional>
#include <string>

namespace vuxo {

// Takes a path that the replacement is about to make for itself; false when another call has it.
using TakePath = std::function<bool(const std::string& path)>;

// Puts the file at `tempPath`, which must be on its device already, in the place of a data file,
// and removes that file's index. Whenever the process or the power stops, there is a complete old
// or new file, and no index beside the new one.
//
// A failure raises vuxErrFileOperation and leaves the temporary file. It leaves the data file as
// it was too, except on a file system that cannot rename one file over another. A copy made
// beside the data file, when the rename cannot cross devices, is taken first.
void ReplaceFileWithCopyFallback(const std::string& dataPath, const std::string& tempPath,
                                 const TakePath& takeCopyPath);

}  // namespace vuxo
