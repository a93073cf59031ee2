// Exports that move raw bytes straight into and out of a data file.
#include "source/api/handle_call.h"
#include "source/api/twin.h"

using namespace vuxo;

void VuxAdvClearIdx(uint32_t handle, uint32_t objId) {
  // The temporary lives until the end of the statement, so its guard covers the whole of
  // AdvClearIdx.
  HandleCall(handle).buffer().AdvClearIdx(objId);
}
VUXO_TWIN(VuxAdvClearIdx, 2)

void VuxAdvFlushBufedMetaData(bool clearIdx, uint32_t handle) {
  HandleCall call(handle);
  // With no objects in the buffer the check is skipped, and the metadata call still goes ahead.
  if (!call.buffer().objects().empty()) call.CheckMayFlush();
  call.buffer().AdvFlushMetaData(clearIdx);
}
VUXO_TWIN(VuxAdvFlushBufedMetaData, 2)

void VuxAdvWriteRawData(const void* data, uint32_t size, uint32_t, uint32_t handle) {
  HandleCall call(handle);
  // Null data is accepted when the size is 0.
  call.buffer().AdvWriteRawData(Required(data, size), size);
}
VUXO_TWIN(VuxAdvWriteRawData, 4)

void VuxAdvReadRawData(void** buffer, uint32_t size, uint32_t, uint32_t handle) {
  HandleCall call(handle);
  call.CheckNoPendingTransaction();
  // The pointer to the caller's pointer must not be null whatever the size; the memory it leads to
  // may be null when the size is 0. That memory is the caller's own, and `*buffer` is not
  // reassigned here.
  call.buffer().AdvReadRawData(Required(*Required(buffer), size), size);
}
VUXO_TWIN(VuxAdvReadRawData, 4)

void VuxAdvSetNextFilePos(int64_t offset, uint32_t origin, bool forWrite, uint32_t handle,
                          uint32_t objId) {
  HandleCall(handle).buffer().AdvSetNextFilePos(offset, origin, forWrite, objId);
}
VUXO_TWIN(VuxAdvSetNextFilePos, 5)

void VuxAdvGetReadBufSize(uint32_t* size, uint32_t handle) {
  HandleCall call(handle);
  *Required(size) = call.buffer().AdvGetReadBufSize();
}
VUXO_TWIN(VuxAdvGetReadBufSize, 2)
