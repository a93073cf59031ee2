// Exports that close a handle, and the locks that a handle holds until then.
//
// A flush or a read may hold the call lock while it waits for the I/O lock. So a close lets go of
// the handle's I/O lock before it waits for its own turn.
#include "source/api/handle_call.h"
#include "source/api/registry.h"
#include "source/api/twin.h"

using namespace vuxo;

namespace {

std::shared_ptr<HandleLocks> GetLocks(uint32_t handle) {
  std::shared_ptr<HandleLocks> locks;
  PeekAtHandle(handle, [&](const vuxSgmt& sgmt) { locks = sgmt.locks(); });
  return locks;
}

// Only completing the file can fail, and by then everything is on its way out.
void CloseHandle(HandleCall& call, uint32_t handle) {
  vuxSgmt& sgmt = call.buffer();
  vuxFile& file = call.file();
  call.guard().Release(handle);
  file.DeleteSgmt(sgmt);
  if (file.sgmts().empty()) UnregisterFile(file)->Close();
}

// A close that is going to be refused must not cost the handle its I/O lock.
void CheckMayTruncate(uint32_t handle) {
  if (IsFileShared(handle)) ThrowVuxError(vuxErrTruncateShared);
  PeekAtHandle(handle, [](const vuxSgmt& sgmt) {
    if (sgmt.isReadOnly()) ThrowVuxError(vuxErrReadOnly);
    if (!sgmt.isAdv()) ThrowVuxError(vuxErrAdvConflict);
  });
}

void TruncateAndClose(uint32_t handle) {
  CheckMayTruncate(handle);
  GetLocks(handle)->ReleaseIOLock();
  HandleCall call(handle);
  call.buffer().CheckAdvTrimFile();  // the file may have been opened again meanwhile
  call.buffer().AdvTrimFile();
  CloseHandle(call, handle);
}

}  // namespace

void VuxFileClose(uint32_t handle) {
  GetLocks(handle)->Close();
  HandleCall call(handle);
  CloseHandle(call, handle);
}
VUXO_TWIN(VuxFileClose, 1)

void VuxAdvFileClose(bool truncate, uint32_t, uint32_t handle) {
  truncate ? TruncateAndClose(handle) : VuxFileClose(handle);
}
VUXO_TWIN(VuxAdvFileClose, 3)

void VuxFileLock(uint32_t handle, uint32_t kind, bool lock) { GetLocks(handle)->Lock(kind, lock); }
VUXO_TWIN(VuxFileLock, 3)
