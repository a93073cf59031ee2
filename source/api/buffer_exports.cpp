// Exports that flush, clear and fill a handle's buffer, and those that ask about its state.
#include "source/api/handle_call.h"
#include "source/api/twin.h"

using namespace vuxo;

namespace {

using Selector = uint32_t (vuxSgmt::*)(uint32_t readFlags, bool withParents);

// Shared body of both read exports and VuxFileIsFragmented; `select` is the buffer method that
// does the reading. The status is zeroed before that method runs, so if it raises, the caller
// finds 0 and not a stale value. A pending transaction raises earlier and leaves the status
// untouched.
void ReadObjects(const HandleCall& call, Selector select, uint32_t readFlags, uint32_t* status) {
  call.CheckNoPendingTransaction();
  *Required(status) = 0;
  *status = (call.buffer().*select)(readFlags, HasAPIFlag(vuxAPIFlagIterateWithParents));
}

}  // namespace

void VuxFileBufFlush(uint32_t mode, uint32_t handle) {
  HandleCall call(handle);
  call.CheckMayFlush();
  call.buffer().FlushToBuffer(mode, /*align=*/false);
}
VUXO_TWIN(VuxFileBufFlush, 2)

void VuxFileBufClear(uint32_t handle) {
  HandleCall call(handle);
  call.buffer().Clear();
  // Comes after Clear, so that the decision rests on the buffer as the clear leaves it.
  call.buffer().EndTransactionIfNothingStaged();
}
VUXO_TWIN(VuxFileBufClear, 1)

void VuxFileBufRead(uint32_t readFlags, uint32_t* status, uint32_t handle) {
  // The temporary HandleCall is bound to a reference parameter and lives until the statement ends,
  // so it covers the whole read.
  ReadObjects(HandleCall(handle), &vuxSgmt::setNextAll, readFlags, status);
}
VUXO_TWIN(VuxFileBufRead, 3)

void VuxFileBufReadEx(uint32_t readFlags, uint32_t* status, uint32_t handle) {
  ReadObjects(HandleCall(handle), &vuxSgmt::setNextAllEx, readFlags, status);
}
VUXO_TWIN(VuxFileBufReadEx, 3)

void VuxFileBufReadMulti(void* const* buffers, uint64_t first, uint32_t count, uint32_t handle) {
  HandleCall call(handle);
  call.CheckNoPendingTransaction();
  // The array must not be null even for a count of 0; its entries are passed on as they are.
  call.buffer().ReadAllChannels(Required(buffers), first, count);
}
VUXO_TWIN(VuxFileBufReadMulti, 4)

uint32_t VuxFileIsFragmented(uint32_t handle) {
  HandleCall call(handle);
  uint32_t status = 0;
  // This runs setNextAll on the handle's own buffer, so the question is not a passive one, and a
  // pending transaction makes it raise. The status is dropped.
  ReadObjects(call, &vuxSgmt::setNextAll, 0, &status);
  for (const vuxObj& obj : call.buffer().objects()) {
    // One active object in several chunks settles it: counts of 1, 1 and 3 give 1 at the third
    // object, while all at 1 give 0.
    if (obj.IsActive() && obj.GetChunkCntAll() > 1) return 1;
  }
  return 0;
}
VUXO_TWIN(VuxFileIsFragmented, 1)

bool VuxFileBufIsOutdated(uint32_t handle) { return HandleCall(handle).buffer().isOutdated(); }
VUXO_TWIN(VuxFileBufIsOutdated, 1)

bool VuxFileBufHasPathUpdate(uint32_t handle) {
  return HandleCall(handle).buffer().HasPathUpdate();
}
VUXO_TWIN(VuxFileBufHasPathUpdate, 1)

bool VuxFileBufIsTransactionPending(uint32_t handle) {
  return HandleCall(handle).buffer().IsTransactionPending();
}
VUXO_TWIN(VuxFileBufIsTransactionPending, 1)

void VuxFileBufErrorGet(int32_t* error, uint32_t handle) {
  HandleCall call(handle);
  *Required(error) = call.buffer().errorWord();
}
VUXO_TWIN(VuxFileBufErrorGet, 2)

void VuxFileBufErrorSet(int32_t error, uint32_t handle) {
  HandleCall(handle).buffer().SetErrorWord(error);
}
VUXO_TWIN(VuxFileBufErrorSet, 2)
