// Exports that build object paths and take them apart. Neither form converts its text.
#include <cstring>

#include "source/api/arguments.h"
#include "source/api/text_forms.h"
#include "source/format/object_path.h"

using namespace vuxo;

namespace {

// A null name is an empty one.
std::string_view NameIn(const char* name) { return name == nullptr ? "" : name; }
std::string_view NameIn(const char* name, uint32_t maxSize) {
  return {name, name == nullptr ? 0 : BoundedStrLen(name, maxSize)};
}

void NewObjPath(Form, char** path, const char* group, const char* channel) {
  *Required(path) = nullptr;  // the caller may free it after a failure too
  HandOut(path, StrDupOrThrow(CreateObjPath(NameIn(group), NameIn(channel))));
}

void GroupNameFromObjPath(Form, char** name, const char* objPath) {
  Required(name);
  HandOut(name, StrDupOrThrow(GetGroupNameFromObjPath(Required(objPath))));
}

void ChannelNameFromObjPath(Form, char** name, const char* objPath) {
  Required(name);
  HandOut(name, StrDupOrThrow(GetChannelNameFromObjPath(Required(objPath))));
}

}  // namespace

VUXO_TEXT_FORMS(VuxCreateObjPathU, VuxCreateObjPathA, 3, NewObjPath)
VUXO_TEXT_FORMS(VuxGroupNameFromObjPathU, VuxGroupNameFromObjPathA, 2, GroupNameFromObjPath)
VUXO_TEXT_FORMS(VuxChannelNameFromObjPathU, VuxChannelNameFromObjPathA, 2, ChannelNameFromObjPath)

void VuxCreateObjPathEx(char* path, const char* group, uint32_t groupMax, const char* channel,
                        uint32_t channelMax) {
  const std::string built = CreateObjPath(NameIn(group, groupMax), NameIn(channel, channelMax));
  std::memcpy(Required(path), built.c_str(), built.size() + 1);
}
VUXO_TWIN(VuxCreateObjPathEx, 5)
