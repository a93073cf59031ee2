// Exports that ask about the open file behind a handle.
#include "source/api/handle_call.h"
#include "source/api/text_forms.h"

using namespace vuxo;

namespace {

// Searches the objects of the open file, not those of the handle's buffer. An object that is known
// but not yet written gives vuxNoId, just as an unknown path does, so the caller cannot tell the
// two apart.
void GetObjIdFromPath(Form form, const char* objPath, uint32_t handle, uint32_t* fileObjId) {
  HandleCall call(handle);
  const vuxObj* obj = call.file().objects().Find(TextIn(form, objPath));
  *Required(fileObjId) = obj != nullptr && obj->isWritten() ? obj->id() : vuxNoId;
}

void GetObjPath(Form form, char** objPath, uint32_t handle, uint32_t fileObjId) {
  HandleCall call(handle);
  HandOut(objPath, TextOut(form, call.file().objects().GetObj(fileObjId).GetName()));
}

void IsSubObjSkipped(Form form, const char* objPath, bool* skipped, uint32_t handle) {
  // A null result pointer ends the call quietly, before the handle is even looked at, where the
  // other exports here raise vuxErrBadArgument.
  if (skipped == nullptr) return;
  HandleCall call(handle);
  // A null path is a valid question of its own: it asks whether the file has sub-objects at all,
  // not whether a given one is skipped.
  const FileObjects& objects = call.file().objects();
  *skipped =
      objPath == nullptr ? objects.HasSubObjs() : objects.IsSubObjSkipped(TextIn(form, objPath));
}

void GetFilePath(Form form, char** path, uint32_t handle) {
  HandleCall call(handle);
  HandOut(path, TextOut(form, call.file().path()));
}

}  // namespace

VUXO_TEXT_FORMS(VuxFileGetObjIdFromPathU, VuxFileGetObjIdFromPathA, 3, GetObjIdFromPath)
VUXO_TEXT_FORMS(VuxFileGetObjPathU, VuxFileGetObjPathA, 3, GetObjPath)
VUXO_TEXT_FORMS(VuxFileIsSubObjSkippedU, VuxFileIsSubObjSkippedA, 3, IsSubObjSkipped)
VUXO_TEXT_FORMS(VuxGetFilePathU, VuxGetFilePathA, 2, GetFilePath)

void VuxFileGetObjCnt(uint32_t* count, uint32_t handle) {
  HandleCall call(handle);
  *Required(count) = call.file().objects().size();
}
VUXO_TWIN(VuxFileGetObjCnt, 2)

void VuxFileVersionGetById(uint32_t* version, uint32_t handle) {
  // Asks the open file, as GetFileVersion does for a path that it finds open, so no lead-in is
  // read here.
  HandleCall call(handle);
  *Required(version) = call.file().GetVersion();
}
VUXO_TWIN(VuxFileVersionGetById, 2)

void VuxIsFileAdv(bool* isAdv, uint32_t handle) {
  HandleCall call(handle);
  *Required(isAdv) = call.file().isAdvStorage();
}
VUXO_TWIN(VuxIsFileAdv, 2)
