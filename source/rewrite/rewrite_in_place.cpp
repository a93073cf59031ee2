#include "source/rewrite/rewrite_in_place.h"

#include "platform/error_number.h"
#include "source/foundation/files.h"
#include "source/foundation/scope_guard.h"
#include "source/rewrite/replace_file.h"

namespace vuxo {
namespace {

// Writing through a link would destroy some other file, and then make the source a link to it.
void ClearTempPath(const std::string& tempPath) {
  if (!RemoveFile(tempPath) && !platform::MeansNotFound(platform::errnoGet())) {
    ThrowFromErrno(vuxErrFileOperation);
  }
}

void RebuildIndexFile(const std::string& path) {
  vuxFile file;
  file.Open(path, OpenOptions());
  file.CompleteOpen();
  file.Close();
}

}  // namespace

void RewriteFileCore(const std::string& path, const std::string& tempPath, OpenOptions options,
                     const std::function<void(vuxFile& source)>& writeTemp,
                     const TakePath& takeCopyPath) {
  ClearTempPath(tempPath);
  AutoDeleteFile unfinished(tempPath);
  {
    options.flags |= vuxOpenFlagIndexIfExists;  // a new index would be out of date at once
    vuxFile source;
    source.Open(path, options);
    source.CompleteOpen();
    writeTemp(source);
    source.Close();
  }
  unfinished.Release();
  ReplaceFileWithCopyFallback(path, tempPath, takeCopyPath);

  // The rewrite has succeeded even without an index file, which the next open would build.
  TryQuietly([&] { RebuildIndexFile(path); });
}

}  // namespace vuxo
