// Exports that do no work. They never look at the handle's buffer, so one that is closed while they
// wait for the call lock does not stop them.
#include "source/api/arguments.h"
#include "source/api/call_lock.h"
#include "source/api/twin.h"

using namespace vuxo;

namespace {

template <typename... Args>
uint32_t Last(Args... args) {
  return std::get<sizeof...(Args) - 1>(std::tuple(args...));
}

void DoNothing(uint32_t) {}

void TakeTurn(uint32_t handle) { const vuxFileLockGuard guard(handle); }

void Refuse(uint32_t handle) {
  const vuxFileLockGuard guard(handle);
  ThrowVuxError(vuxErrNotSupported);
}

void AnswerFalse(bool* result, uint32_t handle) {
  const vuxFileLockGuard guard(handle);
  *Required(result) = false;
}

}  // namespace

// An export with `n` parameters, of which only the last, the handle, goes to `action`.
#define VUXO_INERT(function, n, action)                                              \
  extern "C" void function(VUXO_PARAMS(function, n)) { action(Last(VUXO_ARGS(n))); } \
  VUXO_TWIN(function, n)

VUXO_INERT(VuxFileBufSetObjPathU, 3, DoNothing)
VUXO_INERT(VuxFileBufSetObjPathA, 3, DoNothing)
VUXO_INERT(VuxDbgDump, 1, DoNothing)
VUXO_INERT(VuxAdvWaitFreeBuffer, 1, DoNothing)
VUXO_INERT(VuxAdvGetAsyncDataMode, 1, DoNothing)
VUXO_INERT(VuxAdvDecreaseConstBufRefNum, 1, DoNothing)
VUXO_INERT(VuxAdvGetConstCopiedBufPtr, 1, DoNothing)

VUXO_INERT(VuxFileBufDump, 1, TakeTurn)
VUXO_INERT(VuxAdvGetTotalOverlaps, 3, TakeTurn)
VUXO_INERT(VuxAdvSetAsyncReadTotalSize, 3, TakeTurn)
VUXO_INERT(VuxUFTAWriteRawData, 5, TakeTurn)
VUXO_INERT(VuxUFTAReleaseDataRefIfNotPending, 5, TakeTurn)
VUXO_INERT(VuxUFTAReadRawData, 5, TakeTurn)
VUXO_INERT(VuxAdvRegisteAutoDelFunc, 3, TakeTurn)
VUXO_INERT(VuxUFTARegisterReleaseFunc, 3, TakeTurn)
VUXO_INERT(VuxUFTARegisterUnlockFunc, 3, TakeTurn)
VUXO_INERT(VuxUFTAGetRawSizeToRead, 2, TakeTurn)
VUXO_INERT(VuxAdvMTGetRawSizeToRead, 2, TakeTurn)
VUXO_INERT(VuxAdvFetchCompletedRead, 2, TakeTurn)
VUXO_INERT(VuxAdvRecordBuf, 2, TakeTurn)

VUXO_INERT(VuxFileDiskPropGet, 3, Refuse)
VUXO_INERT(VuxAdvMTIsAsyncIOConfigured, 3, Refuse)
VUXO_INERT(VuxAdvReserveFileSize, 4, Refuse)
VUXO_INERT(VuxAdvConfigAsyncWrite, 4, Refuse)
VUXO_INERT(VuxUFTAConfigAsyncWrite, 3, Refuse)
VUXO_INERT(VuxAdvMTConfigAsyncWrite, 3, Refuse)
VUXO_INERT(VuxUFTAConfigAsyncRead, 3, Refuse)
VUXO_INERT(VuxAdvMTConfigAsyncRead, 3, Refuse)
VUXO_INERT(VuxAdvConfigAsyncRead, 4, Refuse)
VUXO_INERT(VuxUFTARegisterDataRefContext, 3, Refuse)
VUXO_INERT(VuxAdvMTWriteRawData, 5, Refuse)
VUXO_INERT(VuxAdvMTReadRawData, 5, Refuse)
VUXO_INERT(VuxAdvStartAsyncRead, 1, Refuse)
VUXO_INERT(VuxAdvIsAsyncReadInProcess, 2, Refuse)
VUXO_INERT(VuxAdvGetPendingOpsNum, 3, Refuse)
VUXO_INERT(VuxUFTAGetPendingOpsNum, 3, Refuse)
VUXO_INERT(VuxAdvMTGetPendingOpsNum, 3, Refuse)
VUXO_INERT(VuxAdvGetFinishedOpsNum, 3, Refuse)
VUXO_INERT(VuxAdvStopAsyncRead, 1, Refuse)
VUXO_INERT(VuxAdvMTGetCallbackThreadId, 1, Refuse)

void VuxFileDiskPropSet(uint32_t property, uint32_t, uint32_t handle) {
  if (property != 0) return Refuse(handle);
  TakeTurn(handle);
}
VUXO_TWIN(VuxFileDiskPropSet, 3)

void VuxAdvIsFileAsync(bool* result, uint32_t handle) { AnswerFalse(result, handle); }
VUXO_TWIN(VuxAdvIsFileAsync, 2)

void VuxAdvIsFileUnbufed(bool* result, uint32_t handle) { AnswerFalse(result, handle); }
VUXO_TWIN(VuxAdvIsFileUnbufed, 2)

void VuxAdvIsUFTAAsyncIOConfigured(uint32_t, bool* result, uint32_t handle) {
  AnswerFalse(result, handle);
}
VUXO_TWIN(VuxAdvIsUFTAAsyncIOConfigured, 3)
