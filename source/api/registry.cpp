#include "source/api/registry.h"

#include <map>
#include <mutex>
#include <vector>

#include "source/file/file.h"
#include "source/foundation/text.h"
#include "source/rewrite/path_identity.h"

namespace vuxo {
namespace {

struct OpenFile {
  std::unique_ptr<vuxFile> file;
  bool isOnDisk = false;  // for those who may not ask the file, because they lack its call lock
};
using vuxFileMap = std::map<std::string, OpenFile, CIStringCompare>;

std::mutex gGlobalVariableLock_FileMap;
vuxFileMap gFileMap VUXO_LONG_LIVED;

// A copy, so that the registry does not wait while the file system is asked about them.
std::vector<std::string> ListOpenDiskFiles() {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  std::vector<std::string> paths;
  for (const auto& [path, entry] : gFileMap) {
    if (entry.isOnDisk) paths.push_back(path);
  }
  return paths;
}

}  // namespace

vuxFile* FindOpenFile(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  const auto found = gFileMap.find(path);
  return found == gFileMap.end() ? nullptr : found->second.file.get();
}

void CheckNotOpenOnDisk(const std::string& path) {
  for (const std::string& openPath : ListOpenDiskFiles()) {
    if (IsDataOrIndexFile(path, openPath)) ThrowVuxError(vuxErrAlreadyOpen);
  }
}

void RegisterFile(std::unique_ptr<vuxFile> file) {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  OpenFile& entry = gFileMap[file->path()];
  entry.isOnDisk = !file->isInMemory();
  entry.file = std::move(file);
}

std::unique_ptr<vuxFile> UnregisterFile(const vuxFile& file) noexcept {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  return std::move(gFileMap.extract(file.path()).mapped().file);
}

}  // namespace vuxo
