// The call lock makes the calls on one file run one at a time. It is found by a handle or by a
// path, and lives for as long as a handle is open or a call holds it or waits for it. Handles are
// issued here, because one lookup must find both the lock and the buffer of a handle.
//
// Locks are taken in this order: one call lock, the locks of the open file, one registry's mutex,
// the error log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vuxo {

class HandleLocks;
class vuxSgmt;
struct vuxFileMutex;

// The canonical file name: the path with the extension ".vuxo" in place of a last dot, ".vuxo" or
// ".vuxo_index" in any letter case. A data file and its index file have the same.
std::string MakeLockKey(std::string path);

// Holds a call lock for one exported call.
class vuxFileLockGuard {
 public:
  // Raises vuxErrBadHandle unless the handle is open.
  explicit vuxFileLockGuard(uint32_t handle);
  // The lock of the canonical file name, in any letter case. An empty path takes none.
  explicit vuxFileLockGuard(const std::string& path);
  vuxFileLockGuard(const vuxFileLockGuard&) = delete;
  vuxFileLockGuard& operator=(const vuxFileLockGuard&) = delete;
  ~vuxFileLockGuard();

  // The buffer of the guard's handle. Null when that is closed, and for a guard by path.
  vuxSgmt* sgmt() const { return m_sgmt; }

  // Issues the next handle, for a buffer of the file that is locked.
  uint32_t AddHandle(vuxSgmt& sgmt);
  // Takes back an open handle of the file that is locked. The lock stays held.
  void Release(uint32_t handle) noexcept;

 private:
  vuxFileMutex* m_lock = nullptr;
  vuxSgmt* m_sgmt = nullptr;
  bool m_counted = false;  // whether the guard has a reference of its own to the lock
};

uint32_t CountOpenHandles();

// The rest is for calls that must not wait for the call lock.

// Null unless the handle is open.
std::shared_ptr<HandleLocks> FindHandleLocks(uint32_t handle);

// Raises what would keep an open handle from cutting its file at this moment.
void CheckMayTruncate(uint32_t handle);

}  // namespace vuxo
