#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "source/api/arguments.h"
#include "source/api/call_lock.h"
#include "source/buffer/sgmt.h"

namespace vuxo {

inline std::atomic<uint32_t> gAPIFlags{vuxAPIFlagRefusePendingReads};

inline bool HasAPIFlag(uint32_t flag) { return (gAPIFlags & flag) != 0; }

// The frame of an export on a handle: it holds the call lock and knows the handle's buffer.
class HandleCall {
 public:
  // Raises vuxErrBadHandle unless the handle is open once it is this call's turn.
  explicit HandleCall(uint32_t handle) : m_guard(handle) {
    if (m_guard.sgmt() == nullptr) ThrowVuxError(vuxErrBadHandle);
  }

  vuxFileLockGuard& guard() { return m_guard; }
  vuxSgmt& buffer() const { return *m_guard.sgmt(); }
  vuxFile& file() const { return buffer().file(); }
  vuxObj& obj(uint32_t id) const { return buffer().GetObj(id); }

  // Comes before every change, and raises what keeps the handle from making one.
  void BeginChange() { m_change.emplace(buffer()); }

  // Comes before every read of the file.
  void CheckNoPendingTransaction() const {
    if (buffer().IsTransactionPending() && HasAPIFlag(vuxAPIFlagRefusePendingReads)) {
      ThrowVuxError(vuxErrTransactionPending);
    }
  }

  // Comes before every flush.
  void CheckMayFlush() const {
    if (buffer().isReadOnly() && HasAPIFlag(vuxAPIFlagRefuseReadOnlyFlush)) {
      ThrowVuxError(vuxErrReadOnly);
    }
  }

 private:
  vuxFileLockGuard m_guard;
  std::optional<vuxSgmt::Change> m_change;  // ends while the call lock is held
};

}  // namespace vuxo
