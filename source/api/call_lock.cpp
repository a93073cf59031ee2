#include "source/api/call_lock.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "source/api/registry.h"
#include "source/buffer/sgmt.h"
#include "source/foundation/errors.h"
#include "source/foundation/text.h"

namespace vuxo {

// All but `mutex` is guarded by gGlobalVariableLock_SgmtList.
struct vuxFileMutex {
  std::mutex mutex;
  uint32_t refCnt = 0;               // open handles, and guards that have a reference of their own
  const std::string* key = nullptr;  // in M_fileLockMap
};

namespace {

// An open handle. Closing it, under both its call lock and the mutex below, forgets it.
struct Handle {
  vuxFileMutex* lock;
  vuxSgmt* sgmt;
};
using vuxLockMap = std::map<std::string, vuxFileMutex, CIStringCompare>;
using vuxSgmtMap = std::map<uint32_t, Handle>;

std::mutex gGlobalVariableLock_SgmtList;
vuxLockMap M_fileLockMap VUXO_LONG_LIVED;
vuxSgmtMap gSgmtList VUXO_LONG_LIVED;
uint32_t gSgmtNum = 0;

vuxFileMutex& AcquireByPath(std::string key) {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  auto& [storedKey, lock] = *M_fileLockMap.try_emplace(std::move(key)).first;
  lock.key = &storedKey;
  ++lock.refCnt;
  return lock;
}

void ReleaseMutex(vuxFileMutex& lock) {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  if (--lock.refCnt == 0) M_fileLockMap.erase(M_fileLockMap.find(*lock.key));
}

// Null unless the handle is open. The caller holds the registry's mutex.
vuxSgmt* vuxGetSgmtByHandle(uint32_t handle) {
  const auto found = gSgmtList.find(handle);
  return found == gSgmtList.end() ? nullptr : found->second.sgmt;
}

}  // namespace

vuxFileLockGuard::vuxFileLockGuard(uint32_t handle) {
  std::unique_lock registry(gGlobalVariableLock_SgmtList);
  const auto found = gSgmtList.find(handle);
  if (found == gSgmtList.end()) ThrowUnlogged(vuxErrBadHandle);
  m_lock = found->second.lock;
  m_sgmt = found->second.sgmt;
  // Nobody can close a handle while we hold its call lock. So when that is free, the handle's own
  // reference keeps it alive for us, and the call need not come back to the registry.
  if (m_lock->mutex.try_lock()) return;
  // The handle may be closed while we wait, and the lock must outlive that.
  ++m_lock->refCnt;
  m_counted = true;
  registry.unlock();
  m_lock->mutex.lock();
  registry.lock();
  m_sgmt = vuxGetSgmtByHandle(handle);
}

vuxFileLockGuard::vuxFileLockGuard(const std::string& path) {
  if (path.empty()) return;
  m_lock = &AcquireByPath(MakeLockKey(path));
  m_counted = true;
  m_lock->mutex.lock();
}

vuxFileLockGuard::~vuxFileLockGuard() {
  if (m_lock == nullptr) return;
  m_lock->mutex.unlock();
  if (m_counted) ReleaseMutex(*m_lock);
}

uint32_t vuxFileLockGuard::AddHandle(vuxSgmt& sgmt) {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  if (gSgmtNum == vuxNoId) ThrowUnlogged(vuxErrInternal);  // a number is never issued twice
  gSgmtList.emplace(gSgmtNum, Handle{m_lock, &sgmt});
  ++m_lock->refCnt;
  return gSgmtNum++;
}

void vuxFileLockGuard::Release(uint32_t handle) noexcept {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  gSgmtList.erase(handle);
  m_sgmt = nullptr;
  // A guard without a reference inherits that of the handle.
  if (m_counted) --m_lock->refCnt;
  m_counted = true;
}

uint32_t CountOpenHandles() {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  return static_cast<uint32_t>(gSgmtList.size());
}

std::shared_ptr<HandleLocks> FindHandleLocks(uint32_t handle) {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  const vuxSgmt* sgmt = vuxGetSgmtByHandle(handle);
  return sgmt != nullptr ? sgmt->locks() : nullptr;
}

void CheckMayTruncate(uint32_t handle) {
  const std::lock_guard registry(gGlobalVariableLock_SgmtList);
  const vuxSgmt* sgmt = vuxGetSgmtByHandle(handle);
  if (sgmt == nullptr) return;
  const auto sharesFile = [&](const auto& entry) {
    const vuxSgmt* other = entry.second.sgmt;
    return other != sgmt && &other->file() == &sgmt->file();
  };
  if (std::any_of(gSgmtList.begin(), gSgmtList.end(), sharesFile)) {
    ThrowVuxError(vuxErrTruncateShared);
  }
  sgmt->CheckAdvTrimFile();
}

}  // namespace vuxo
