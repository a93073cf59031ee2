// Exports that create objects in a handle's buffer, or find them there.
#include "source/api/handle_call.h"
#include "source/api/text_forms.h"

using namespace vuxo;

namespace {

using Creator = uint32_t (vuxSgmt::*)(std::string_view, std::optional<vuxObjKind>);

template <Creator Create>
void CreateWithKind(Form form, const char* objPath, std::optional<vuxObjKind> kind, uint32_t handle,
                    uint32_t* objId) {
  HandleCall call(handle);
  Required(objPath);
  Required(objId);
  call.BeginChange();
  *objId = (call.buffer().*Create)(TextIn(form, objPath), kind);
}

template <Creator Create>
void CreateByPath(Form form, const char* objPath, uint32_t handle, uint32_t* objId) {
  CreateWithKind<Create>(form, objPath, std::nullopt, handle, objId);
}

}  // namespace

VUXO_TEXT_FORMS(VuxObjCreateU, VuxObjCreateA, 3, CreateByPath<&vuxSgmt::CreateObj>)
VUXO_TEXT_FORMS(VuxObjCreateExU, VuxObjCreateExA, 4, CreateWithKind<&vuxSgmt::CreateObj>)
VUXO_TEXT_FORMS(VuxObjCreateOrGetU, VuxObjCreateOrGetA, 3, CreateByPath<&vuxSgmt::CreateOrGetObj>)
VUXO_TEXT_FORMS(VuxObjCreateOrGetExU, VuxObjCreateOrGetExA, 4,
                CreateWithKind<&vuxSgmt::CreateOrGetObj>)

void VuxObjGetType(vuxObjKind* kind, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  *Required(kind) = call.obj(objId).GetKind();
}
VUXO_TWIN(VuxObjGetType, 3)

bool VuxObjHasPathUpdate(uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  return call.obj(objId).pathUpdateBits() != 0;
}
VUXO_TWIN(VuxObjHasPathUpdate, 2)
