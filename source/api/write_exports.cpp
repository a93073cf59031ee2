// Exports that stage a channel's values, or declare their layout.
#include "source/api/handle_call.h"
#include "source/api/text_forms.h"
#include "source/foundation/type_checks.h"

using namespace vuxo;

namespace {

void CheckVersion4713(const HandleCall& call) {
  if (!call.file().IsVersionAtLeast(vuxVersion4713)) ThrowVuxError(vuxErrLayout);
}

// A file from elsewhere may hold arrays, and single values cannot be added to those.
void CheckHoldsSingleValues(const vuxObj& obj) {
  const vuxIdxList& inFile = obj.GetIdxList();
  // The shape alone: this runs for every staged array, and a whole description is a copy.
  if (!inFile.empty() && inFile.GetShape(inFile.GetPlace(0)).dimension() > 1) {
    ThrowVuxError(vuxErrDimensionMismatch);
  }
}

std::vector<std::string_view> ViewStrings(const char* const* values, const uint32_t* lengths,
                                          uint32_t count) {
  std::vector<std::string_view> texts(count);
  for (uint32_t i = 0; i < count; ++i) {
    texts[i] = lengths != nullptr
                   ? std::string_view(values[i], BoundedStrLen(values[i], lengths[i]))
                   : Required(values[i]);
  }
  return texts;
}

void ObjRawSetString(Form form, vuxDataType type, uint32_t count, const char* const* values,
                     const uint32_t* lengths, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  CheckDataType(type);
  call.BeginChange();
  call.obj(objId);  // a bad id comes before bad values
  Required(values);
  if (type != vuxTypeString) ThrowVuxError(vuxErrNotStringChannel);

  std::vector<std::string_view> texts = ViewStrings(values, lengths, count);
  std::vector<std::string> converted(form == Form::kA ? count : 0);
  for (size_t i = 0; i < converted.size(); ++i) texts[i] = converted[i] = ToUtf8(form, texts[i]);
  call.buffer().SetObjStrings(texts, objId);
}

}  // namespace

VUXO_TEXT_FORMS(VuxObjRawSetStringU, VuxObjRawSetStringA, 6, ObjRawSetString)

void VuxObjRawSet(vuxDataType type, const void* values, uint32_t count, uint32_t handle,
                  uint32_t objId) {
  HandleCall call(handle);
  CheckDataType(type);
  CheckHoldsSingleValues(call.obj(objId));
  Required(values, count);
  call.BeginChange();
  call.buffer().SetObjRawData(type, values, count, objId);
}
VUXO_TWIN(VuxObjRawSet, 5)

void VuxObjSetIdx(vuxDataType type, uint32_t, uint32_t dimension, uint64_t valueCount,
                  uint32_t interleaved, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  CheckVersion4713(call);
  call.buffer().SetIdx(type, dimension, valueCount, interleaved != 0, objId);
}
VUXO_TWIN(VuxObjSetIdx, 7)

void VuxSgmtRawSet(vuxDataType type, uint32_t byteSize, const void* data, uint32_t handle,
                   uint32_t copy) {
  HandleCall call(handle);
  CheckVersion4713(call);
  if (type == vuxTypeString) ThrowVuxError(vuxErrStringsNotAllowed);
  CheckDataType(type);
  Required(data, byteSize);
  call.BeginChange();
  call.buffer().SetRawData(byteSize, data, copy != 0);
}
VUXO_TWIN(VuxSgmtRawSet, 5)

void VuxObjRawMinBufSizeSet(uint32_t size, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  call.obj(objId).SetMinBufSize(size);
}
VUXO_TWIN(VuxObjRawMinBufSizeSet, 3)

void VuxObjRawMinBufSizeGet(uint32_t* size, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  *Required(size) = call.obj(objId).GetMinBufSize();
}
VUXO_TWIN(VuxObjRawMinBufSizeGet, 3)
