// Exports that close a handle, and the locks that a handle holds until then.
//
// A flush or a read may hold the call lock while it waits for the I/O lock. So a close lets go of
// the handle's I/O lock before it waits for its own turn.
#include "source/api/handle_call.h"
#include "source/api/registry.h"
#include "source/api/twin.h"
#include "source/foundation/scope_guard.h"

using namespace vuxo;

namespace {

// Only completing the file can fail, and by then everything is on its way out. The file counts as
// open until it is closed: until then, no call under another spelling may take its paths.
void CloseHandle(HandleCall& call, uint32_t handle) {
  vuxSgmt& sgmt = call.buffer();
  vuxFile& file = call.file();
  call.guard().Release(handle);
  file.DeleteSgmt(sgmt);
  if (!file.sgmts().empty()) return;
  const ScopeGuard unregister([&] { UnregisterFile(file); });
  file.Close();
}

void TruncateAndClose(uint32_t handle) {
  CheckMayTruncate(handle);  // a close that is going to be refused must not cost the I/O lock
  if (const auto locks = FindHandleLocks(handle)) locks->ReleaseIOLock();
  HandleCall call(handle);
  call.buffer().AdvTrimFile();
  CloseHandle(call, handle);
}

}  // namespace

void VuxFileClose(uint32_t handle) {
  if (const auto locks = FindHandleLocks(handle)) locks->Close();
  HandleCall call(handle);
  CloseHandle(call, handle);
}
VUXO_TWIN(VuxFileClose, 1)

void VuxAdvFileClose(bool truncate, uint32_t, uint32_t handle) {
  if (truncate) return TruncateAndClose(handle);
  VuxFileClose(handle);
}
VUXO_TWIN(VuxAdvFileClose, 3)

void VuxFileLock(uint32_t handle, uint32_t kind, bool lock) {
  const auto locks = FindHandleLocks(handle);
  if (!locks) ThrowVuxError(vuxErrBadHandle);
  locks->Lock(kind, lock);
}
VUXO_TWIN(VuxFileLock, 3)
