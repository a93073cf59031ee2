// The three locks of an open file that VuxFileLock hands to applications. They belong to a handle
// and not to a thread, and they outlive the file for as long as somebody waits for one.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace vuxo {

// What the handles of one file share.
class vuxFileLocks {
  friend class HandleLocks;
  friend class vuxFileScopedLock;

  std::mutex m_mutex;
  std::condition_variable m_released;
  std::array<const void*, 3> m_holders{};
};

// One handle's access to them. Any thread may call, with or without the file's call lock.
class HandleLocks {
 public:
  explicit HandleLocks(std::shared_ptr<vuxFileLocks> shared) : m_shared(std::move(shared)) {}

  // Takes or releases one of the vuxFileLock kinds. Another kind, and releasing one that this
  // handle does not hold, raise vuxErrBadArgument.
  void Lock(uint32_t kind, bool on);

  // Releases vuxFileLockIO if this handle holds it.
  void ReleaseIOLock() noexcept;

  // Releases what the handle holds. Whoever waits through it, now or later, gets vuxErrBadHandle.
  void Close() noexcept;

 private:
  friend class vuxFileScopedLock;

  void WaitUntilFree(std::unique_lock<std::mutex>& guard, const void* const& holder) const;

  std::shared_ptr<vuxFileLocks> m_shared;
  bool m_closed = false;  // guarded by the shared mutex
};

// Holds vuxFileLockIO while the library reads or writes the file for a handle. Not recursive.
class vuxFileScopedLock {
 public:
  explicit vuxFileScopedLock(HandleLocks& handle);
  vuxFileScopedLock(const vuxFileScopedLock&) = delete;
  vuxFileScopedLock& operator=(const vuxFileScopedLock&) = delete;
  ~vuxFileScopedLock();

 private:
  vuxFileLocks& m_shared;
};

}  // namespace vuxo
