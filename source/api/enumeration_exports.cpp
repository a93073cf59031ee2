// Exports that tell which objects a handle's buffer holds. Their ids are signed: vuxNoId is -1.
#include <set>

#include "source/api/handle_call.h"
#include "source/api/text_forms.h"
#include "source/format/object_path.h"

using namespace vuxo;

namespace {

void GetObjPath(Form form, char** objPath, uint32_t handle, uint32_t objId) {
  HandleCall call(handle);
  // The text is made before HandOut checks `objPath`, so a failed lookup is reported ahead of a
  // null argument.
  HandOut(objPath, TextOut(form, call.obj(objId).GetName()));
}

void GetObjIdFromPath(Form form, const char* objPath, uint32_t handle, int32_t* objId) {
  HandleCall call(handle);
  *Required(objId) = static_cast<int32_t>(call.buffer().objects().FindObjId(TextIn(form, objPath)));
}

// Lists each distinct name once, in the order in which the buffer's objects first yield it. Two
// paths that give the same name make one entry. Names are compared byte by byte, so "A" and "a"
// are both listed.
template <vuxObjKind Kind>
void FileBufListNamesImpl(Form form, char*** names, uint32_t* count, uint32_t handle) {
  HandleCall call(handle);
  // Both results are checked before the list is built, so a null argument raises with neither of
  // them written.
  Required(names);
  Required(count);
  constexpr bool kGroups = Kind == vuxObjKindGroup;
  std::set<std::string> seen;
  TextListOut list(form);
  for (const vuxObj& obj : call.buffer().objects()) {
    const std::string& path = obj.GetName();
    const std::string name =
        kGroups ? GetGroupNameFromObjPath(path) : GetChannelNameFromObjPath(path);
    // An empty name is kept among groups but dropped among channels. The insertion tells whether
    // the name is new, and a dropped name does not reach it.
    if ((kGroups || !name.empty()) && seen.insert(name).second) list.Add(name);
  }
  *count = list.HandOver(*names);
}

}  // namespace

void VuxFileBufGetObjCnt(uint32_t* count, uint32_t handle) {
  HandleCall call(handle);
  *Required(count) = call.buffer().GetObjCnt();
}
VUXO_TWIN(VuxFileBufGetObjCnt, 2)

void VuxFileBufGetFirstObjId(int32_t* first, uint32_t handle) {
  // The cast in VuxFileBufGetNextObjId turns -1 into vuxNoId, so the first object is asked for as
  // the one that follows no object. A null `first` is caught there too.
  VuxFileBufGetNextObjId(first, handle, -1);
}
VUXO_TWIN(VuxFileBufGetFirstObjId, 2)

void VuxFileBufGetNextObjId(int32_t* next, uint32_t handle, int32_t objId) {
  HandleCall call(handle);
  *Required(next) = static_cast<int32_t>(call.buffer().GetNextObjId(static_cast<uint32_t>(objId)));
}
VUXO_TWIN(VuxFileBufGetNextObjId, 3)

VUXO_TEXT_FORMS(VuxFileBufGetObjPathU, VuxFileBufGetObjPathA, 3, GetObjPath)
VUXO_TEXT_FORMS(VuxFileBufGetObjIdFromPathU, VuxFileBufGetObjIdFromPathA, 3, GetObjIdFromPath)
VUXO_TEXT_FORMS(VuxFileBufListGroupNamesU, VuxFileBufListGroupNamesA, 3,
                FileBufListNamesImpl<vuxObjKindGroup>)
VUXO_TEXT_FORMS(VuxFileBufListChannelNamesU, VuxFileBufListChannelNamesA, 3,
                FileBufListNamesImpl<vuxObjKindChannel>)
