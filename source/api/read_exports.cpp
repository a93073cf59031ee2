// Exports that read a channel's values, or count and describe them.
#include <algorithm>

#include "source/api/handle_call.h"
#include "source/api/text_forms.h"

using namespace vuxo;

namespace {

ValueSource ChooseSource(const HandleCall& call, bool fromFile, bool thenStaged) {
  if (!fromFile) return ValueSource::kStaged;
  call.CheckNoPendingTransaction();
  return thenStaged ? ValueSource::kFileThenStaged : ValueSource::kFile;
}

void ObjRawGetImpl(void* values, uint64_t first, uint32_t* count, uint32_t handle, uint32_t objId,
                   uint32_t fromFile, uint32_t includeMemory) {
  HandleCall call(handle);
  Required(values);
  Required(count);
  const ValueSource source = ChooseSource(call, fromFile != 0, includeMemory != 0);
  *count = call.buffer().ReadValues(values, first, *count, objId, source);
}

void ObjRawGetStringImpl(Form form, char*** values, uint32_t** lengths, uint64_t first,
                         uint32_t* count, uint32_t handle, uint32_t objId, uint32_t fromFile) {
  HandleCall call(handle);
  call.obj(objId);  // a bad id comes before a pending transaction
  const ValueSource source = ChooseSource(call, fromFile != 0, true);
  Required(values);
  TextListOut texts(form);
  call.buffer().ReadStrings(first, *Required(count), objId, source,
                            [&](std::string_view text) { texts.Add(text); });
  *count = texts.HandOver(*values, lengths);
}

uint64_t CountValues(const HandleCall& call, bool fromFile, uint32_t objId) {
  if (!fromFile) return call.obj(objId).GetLastIdxValueCnt();
  call.CheckNoPendingTransaction();
  const vuxObj& obj = call.obj(objId);
  // What is staged on advanced storage is a layout, and no values.
  return call.file().isAdvStorage() ? obj.GetIdxList().GetValueCnt() : obj.GetRawCntAll();
}

template <typename Count>
void ObjRawGetCntImpl(Count* count, uint64_t first, uint32_t fromFile, uint32_t handle,
                      uint32_t objId) {
  HandleCall call(handle);
  const uint64_t total = CountValues(call, fromFile != 0, objId);
  const uint64_t available = total - std::min(first, total);
  if (available < *Required(count)) *count = static_cast<Count>(available);
}

}  // namespace

void VuxObjRawGet(void* values, uint32_t first, uint32_t* count, uint32_t handle, uint32_t objId,
                  uint32_t fromFile) {
  ObjRawGetImpl(values, first, count, handle, objId, fromFile, 0);
}
VUXO_TWIN(VuxObjRawGet, 6)

void VuxObjRawGet64(void* values, uint64_t first, uint32_t* count, uint32_t handle, uint32_t objId,
                    uint32_t fromFile) {
  ObjRawGetImpl(values, first, count, handle, objId, fromFile, 0);
}
VUXO_TWIN(VuxObjRawGet64, 6)

void VuxObjRawGetIM(void* values, uint32_t first, uint32_t* count, uint32_t handle, uint32_t objId,
                    uint32_t fromFile, uint32_t includeMemory) {
  ObjRawGetImpl(values, first, count, handle, objId, fromFile, includeMemory);
}
VUXO_TWIN(VuxObjRawGetIM, 7)

void VuxObjRawGetIM64(void* values, uint64_t first, uint32_t* count, uint32_t handle,
                      uint32_t objId, uint32_t fromFile, uint32_t includeMemory) {
  ObjRawGetImpl(values, first, count, handle, objId, fromFile, includeMemory);
}
VUXO_TWIN(VuxObjRawGetIM64, 7)

VUXO_TEXT_FORMS(VuxObjRawGetStringU, VuxObjRawGetStringA, 7, ObjRawGetStringImpl)
VUXO_TEXT_FORMS(VuxObjRawGetString64U, VuxObjRawGetString64A, 7, ObjRawGetStringImpl)

void VuxObjRawGetCnt(uint32_t* count, uint64_t first, uint32_t fromFile, uint32_t handle,
                     uint32_t objId) {
  ObjRawGetCntImpl(count, first, fromFile, handle, objId);
}
VUXO_TWIN(VuxObjRawGetCnt, 5)

void VuxObjRawGetCntIM(uint64_t* count, uint64_t first, uint32_t fromFile, uint32_t handle,
                       uint32_t objId, uint32_t) {
  ObjRawGetCntImpl(count, first, fromFile, handle, objId);
}
VUXO_TWIN(VuxObjRawGetCntIM, 6)

void VuxObjRawGetCntAll(uint64_t* count, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  call.CheckNoPendingTransaction();
  *Required(count) = call.obj(objId).GetRawCntAll();
}
VUXO_TWIN(VuxObjRawGetCntAll, 3)

void VuxObjRawGetSizeAll(uint64_t* size, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  call.CheckNoPendingTransaction();
  *Required(size) = call.obj(objId).GetRawSizeAll();
}
VUXO_TWIN(VuxObjRawGetSizeAll, 3)

void VuxObjRawGetSize(uint64_t* size, uint32_t, uint32_t handle, uint32_t objId) {
  VuxObjRawGetSizeAll(size, handle, objId);
}
VUXO_TWIN(VuxObjRawGetSize, 4)

void VuxObjGetIdxCntIM(uint32_t* count, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  *Required(count) = call.obj(objId).staged().idxCnt();
}
VUXO_TWIN(VuxObjGetIdxCntIM, 3)

void VuxObjGetIdxCnt(uint32_t* count, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  const vuxObj& obj = call.obj(objId);
  *Required(count) = CheckedU32(uint64_t{obj.staged().idxCnt()} + obj.GetIdxList().size());
}
VUXO_TWIN(VuxObjGetIdxCnt, 3)

void VuxObjRawGetType(vuxDataType* type, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  *Required(type) = call.buffer().GetDeliveredType(objId);
}
VUXO_TWIN(VuxObjRawGetType, 3)
