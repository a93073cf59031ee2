#include "source/api/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "source/file/file.h"
#include "source/foundation/errors.h"
#include "source/foundation/files.h"
#include "source/foundation/text.h"

namespace vuxo {
namespace {

struct DiskFileKeyCompare {
  bool operator()(const DiskFileKey& a, const DiskFileKey& b) const {
    if (std::tie(a.device, a.inode) != std::tie(b.device, b.inode)) {
      return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    }
    return CIStringCompare()(a.name, b.name);
  }
};

// Each key of a hold, with the number of its holder.
using vuxHeldFileMap = std::map<DiskFileKey, uint64_t, DiskFileKeyCompare>;

// The holds go last, since an open file goes on using its paths until it is deleted.
std::mutex gGlobalVariableLock_HeldFiles;
vuxHeldFileMap gHeldFiles VUXO_LONG_LIVED;
uint64_t gHolderNum = 0;

struct OpenFile {
  PathHold hold;
  std::unique_ptr<vuxFile> file;  // goes before its hold
};
using vuxFileMap = std::map<std::string, OpenFile, CIStringCompare>;

std::mutex gGlobalVariableLock_FileMap;
vuxFileMap gFileMap VUXO_LONG_LIVED;

std::string GetFileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A name in a folder that can be asked about, however the way there is spelled.
void AddNameKey(const std::string& systemPath, std::vector<DiskFileKey>& keys) {
  struct stat folder {};
  if (stat(GetFolder(systemPath).c_str(), &folder) != 0) return;
  keys.push_back({folder.st_dev, folder.st_ino, GetFileName(systemPath)});
}

// The file that is there, and where a file would be made: at the path as it is spelled, and where
// its links lead. The spelling itself stands in for a folder that cannot be asked about. An empty
// path leads nowhere, and is refused as such by whoever uses it.
std::vector<DiskFileKey> GetDiskFileKeys(const std::string& path) {
  if (path.empty()) return {};
  const std::string systemPath = ToSystemPath(path);
  std::vector<DiskFileKey> keys{{0, 0, systemPath}};
  struct stat file {};
  if (stat(systemPath.c_str(), &file) == 0) keys.push_back({file.st_dev, file.st_ino, ""});
  AddNameKey(systemPath, keys);
  const std::string target = FollowLinks(systemPath);
  if (target != systemPath) AddNameKey(target, keys);
  return keys;
}

}  // namespace

PathHold::PathHold(PathHold&& other) noexcept
    : m_holder(std::exchange(other.m_holder, 0)), m_keys(std::move(other.m_keys)) {
  other.m_keys.clear();
}

PathHold::~PathHold() {
  if (m_keys.empty()) return;
  const std::lock_guard registry(gGlobalVariableLock_HeldFiles);
  for (const DiskFileKey& key : m_keys) gHeldFiles.erase(key);
}

void PathHold::Add(const std::vector<std::string>& paths) {
  if (!TryAdd(paths)) ThrowVuxError(vuxErrAlreadyOpen);
}

bool PathHold::TryAdd(const std::vector<std::string>& paths) {
  std::vector<DiskFileKey> keys;
  for (const std::string& path : paths) {
    for (DiskFileKey& key : GetDiskFileKeys(path)) keys.push_back(std::move(key));
  }
  m_keys.reserve(m_keys.size() + keys.size());  // so that every key taken is let go again
  const std::lock_guard registry(gGlobalVariableLock_HeldFiles);
  if (m_holder == 0) m_holder = ++gHolderNum;
  const auto isHeldElsewhere = [this](const DiskFileKey& key) {
    const auto found = gHeldFiles.find(key);
    return found != gHeldFiles.end() && found->second != m_holder;
  };
  if (std::any_of(keys.begin(), keys.end(), isHeldElsewhere)) return false;
  for (DiskFileKey& key : keys) {
    if (gHeldFiles.emplace(key, m_holder).second) m_keys.push_back(std::move(key));
  }
  return true;
}

bool LeadToOneFile(const std::string& a, const std::string& b) {
  const std::vector<DiskFileKey> keysOfA = GetDiskFileKeys(a);
  const std::vector<DiskFileKey> keysOfB = GetDiskFileKeys(b);
  const DiskFileKeyCompare less;
  for (const DiskFileKey& first : keysOfA) {
    for (const DiskFileKey& second : keysOfB) {
      if (!less(first, second) && !less(second, first)) return true;
    }
  }
  return false;
}

vuxFile* FindOpenFile(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  const auto found = gFileMap.find(path);
  return found == gFileMap.end() ? nullptr : found->second.file.get();
}

PathHold& RegisterFile(std::unique_ptr<vuxFile> file, PathHold hold) {
  const std::lock_guard registry(gGlobalVariableLock_FileMap);
  const std::string& path = file->path();
  OpenFile& entry =
      gFileMap.try_emplace(path, OpenFile{std::move(hold), std::move(file)}).first->second;
  return entry.hold;
}

void UnregisterFile(const vuxFile& file) noexcept {
  vuxFileMap::node_type entry;
  {
    const std::lock_guard registry(gGlobalVariableLock_FileMap);
    entry = gFileMap.extract(file.path());
  }
  // The file is deleted here, without the registry's lock, and then its hold.
}

}  // namespace vuxo
