#include "source/api/registry.h"

#include <map>
#include <mutex>

#include "source/file/file.h"
#include "source/foundation/text.h"

namespace vuxo {
namespace {

struct OpenFile {
  std::unique_ptr<vuxFile> file;
  bool isOnDisk = false;  // for those who may not ask the file, because they lack its call lock
};
using vuxFileMap = std::map<std::string, OpenFile, CIStringCompare>;

std::mutex gGlobalVariableLock_FileMap;
vuxFileMap gFileMap VUXO_LONG_LIVED;

}  // namespace

vuxFile* FindOpenFile(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  const auto found = gFileMap.find(path);
  return found == gFileMap.end() ? nullptr : found->second.file.get();
}

bool IsOpenOnDisk(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  const auto found = gFileMap.find(path);
  return found != gFileMap.end() && found->second.isOnDisk;
}

std::vector<std::string> ListOpenDiskFiles() {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  std::vector<std::string> paths;
  for (const auto& [path, entry] : gFileMap) {
    if (entry.isOnDisk) paths.push_back(path);
  }
  return paths;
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
