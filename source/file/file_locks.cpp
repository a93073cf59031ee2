/*
 * Records the holder of each lock, a handle or a scope, as an address under one shared mutex, so
 * that one thread can release what another took. Waiters share one condition variable and check
 * their own lock again at each wake-up.
 */
#include "source/file/file_locks.h"

#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr size_t kIOLock = 0;

size_t FindLock(uint32_t kind) {
  switch (kind) {
    // Both kinds are one lock: a handle that holds it under one kind waits when it asks for the
    // other.
    case vuxFileLockIOAlias:
    case vuxFileLockIO:
      return kIOLock;
    case vuxFileLockUserA:
      return 1;
    case vuxFileLockUserB:
      return 2;
    default:
      ThrowVuxError(vuxErrBadArgument);
  }
}

}  // namespace

void HandleLocks::WaitUntilFree(std::unique_lock<std::mutex>& guard,
                                const void* const& holder) const {
  m_shared->m_released.wait(guard, [&] { return holder == nullptr || m_closed; });
  if (m_closed) ThrowVuxError(vuxErrBadHandle);
}

void HandleLocks::Lock(uint32_t kind, bool on) {
  const void*& holder = m_shared->m_holders[FindLock(kind)];
  std::unique_lock guard(m_shared->m_mutex);
  if (on) {
    WaitUntilFree(guard, holder);
    holder = this;
    return;
  }
  // Close has already cleared this handle's locks, so a late release ends here too and is told
  // apart by `m_closed`.
  if (holder != this) ThrowVuxError(m_closed ? vuxErrBadHandle : vuxErrBadArgument);
  holder = nullptr;
  // Wakes everyone, since a single wake-up could go to a waiter for a different lock.
  m_shared->m_released.notify_all();
}

void HandleLocks::ReleaseIOLock() noexcept {
  const std::lock_guard guard(m_shared->m_mutex);
  if (m_shared->m_holders[kIOLock] == this) m_shared->m_holders[kIOLock] = nullptr;
  m_shared->m_released.notify_all();
}

void HandleLocks::Close() noexcept {
  const std::lock_guard guard(m_shared->m_mutex);
  m_closed = true;
  for (const void*& holder : m_shared->m_holders) {
    if (holder == this) holder = nullptr;
  }
  m_shared->m_released.notify_all();
}

vuxFileScopedLock::vuxFileScopedLock(HandleLocks& handle) : m_shared(*handle.m_shared) {
  const void*& holder = m_shared.m_holders[kIOLock];
  std::unique_lock guard(m_shared.m_mutex);
  // A call that is already under way when its handle is closed may finish, unless it has to wait.
  if (holder != nullptr) handle.WaitUntilFree(guard, holder);
  // This is the scope's address, not the handle's, so neither Close nor ReleaseIOLock frees the
  // lock midway, and the destructor can clear it without comparing.
  holder = this;
}

vuxFileScopedLock::~vuxFileScopedLock() {
  const std::lock_guard guard(m_shared.m_mutex);
  m_shared.m_holders[kIOLock] = nullptr;
  m_shared.m_released.notify_all();
}

}  // namespace vuxo
