#pragma once

#include <functional>
#include <string>

#include "source/file/file.h"
#include "source/rewrite/replace_file.h"

namespace vuxo {

// Opens the file at `path` privately, has `writeTemp` write its successor at `tempPath`, puts that
// in its place and builds the new index file. Whatever was at `tempPath` is lost, so the caller
// has made sure that it is not the source, and that neither file is open. `takeCopyPath` is asked
// for any further file that the rewrite makes.
void RewriteFileCore(const std::string& path, const std::string& tempPath, OpenOptions options,
                     const std::function<void(vuxFile& source)>& writeTemp,
                     const TakePath& takeCopyPath);

}  // namespace vuxo
