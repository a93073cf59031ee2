// Exports that set and get properties.
#include <optional>

#include "source/api/handle_call.h"
#include "source/api/text_forms.h"
#include "source/format/rename.h"
#include "source/foundation/type_checks.h"

using namespace vuxo;

namespace {

// In version 4713, property 0 of a group or channel is the name from its path. It is not stored,
// so the ids of the stored properties start one later.
uint32_t GetFirstStoredId(const vuxObj& obj) {
  return obj.file().IsVersionAtLeast(vuxVersion4713) && obj.IsGroupOrChannel() ? 1 : 0;
}

// Null for the name from the path.
const vuxPropAbs* GetStoredProp(const vuxObj& obj, uint32_t propId) {
  const uint32_t firstId = GetFirstStoredId(obj);
  return propId < firstId ? nullptr : &obj.GetProps().At(propId - firstId);
}

uint32_t GetPropIdByName(std::string_view name, const vuxObj& obj) {
  const uint32_t firstId = GetFirstStoredId(obj);
  if (firstId != 0 && name == kPropName) return 0;
  const uint32_t position = obj.GetProps().FindPosition(name);
  return position == vuxNoId ? vuxNoId : firstId + position;
}

// An A form converts the name and a string value before anything is checked, so a text that it
// cannot convert comes before a missing name or a bad type.
PropPtr MakeProp(Form form, const char* name, vuxDataType type, const void* value) {
  std::optional<TextIn> utf8Name;
  if (name != nullptr) utf8Name.emplace(form, name);
  const bool isText = type == vuxTypeString && value != nullptr;
  const TextIn utf8Text(form, isText ? static_cast<const char*>(value) : "");

  if (!utf8Name) ThrowVuxError(vuxErrBadProperty);
  CheckDataType(type);
  if (!HasPropValueForm(type)) ThrowVuxError(vuxErrUnknownType);
  if (type != vuxTypeString) return vuxCreateProp(*utf8Name, type, Required(value));
  return vuxCreateStringProp(*utf8Name, utf8Text);
}

void PropSetImpl(Form form, const char* name, vuxDataType type, const void* value, uint32_t handle,
                 uint32_t objId) {
  HandleCall call(handle);
  PropPtr prop = MakeProp(form, name, type, value);
  call.BeginChange();
  call.buffer().SetProp(objId, std::move(prop));
}

void PropGet(Form form, void* value, uint32_t handle, uint32_t objId, uint32_t propId) {
  HandleCall call(handle);
  const vuxObj& obj = call.obj(objId);
  const vuxPropAbs* prop = GetStoredProp(obj, propId);
  auto* const text = static_cast<char**>(Required(value));
  if (prop == nullptr) {
    HandOut(text, TextOut(form, obj.GetObjName()));
  } else if (prop->getType() != vuxTypeString) {
    prop->getValue(value);
  } else {
    // Whatever the status of the stored values, those that a read delivers are scaled.
    const bool isStatus = prop->GetName() == kPropScalingStatus;
    HandOut(text, TextOut(form, isStatus ? kStatusScaled : prop->getText()));
  }
}

void PropGetInfo(Form form, char** name, vuxDataType* type, uint32_t handle, uint32_t objId,
                 uint32_t propId) {
  HandleCall call(handle);
  const vuxPropAbs* prop = GetStoredProp(call.obj(objId), propId);
  Required(type);
  HandOut(name, TextOut(form, prop != nullptr ? prop->GetName() : kPropName));
  *type = prop != nullptr ? prop->getType() : vuxTypeString;
}

void PropGetIdByName(Form form, const char* name, uint32_t* propId, uint32_t handle,
                     uint32_t objId) {
  HandleCall call(handle);
  const vuxObj& obj = call.obj(objId);
  *Required(propId) = GetPropIdByName(TextIn(form, name), obj);
}

void FilePropGetIdByName(Form form, const char* name, uint32_t* propId, uint32_t handle,
                         uint32_t fileObjId) {
  HandleCall call(handle);
  const vuxObj& obj = call.file().objects().GetObj(fileObjId);
  *Required(propId) = GetPropIdByName(TextIn(form, name), obj);
}

}  // namespace

VUXO_TEXT_FORMS(VuxPropSetU, VuxPropSetA, 5, PropSetImpl)
VUXO_TEXT_FORMS(VuxPropGetU, VuxPropGetA, 4, PropGet)
VUXO_TEXT_FORMS(VuxPropGetInfoU, VuxPropGetInfoA, 5, PropGetInfo)
VUXO_TEXT_FORMS(VuxPropGetIdByNameU, VuxPropGetIdByNameA, 4, PropGetIdByName)
VUXO_TEXT_FORMS(VuxFilePropGetIdByNameU, VuxFilePropGetIdByNameA, 4, FilePropGetIdByName)

void VuxObjGetPropCnt(uint32_t* count, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  const vuxObj& obj = call.obj(objId);
  *Required(count) = GetFirstStoredId(obj) + obj.GetProps().size();
}
VUXO_TWIN(VuxObjGetPropCnt, 3)
