// Exports that choose what a buffer reads: its filter and its group iterator.
#include "source/api/handle_call.h"
#include "source/api/text_forms.h"

using namespace vuxo;

namespace {

void FilterAdd(Form form, const char* pattern, uint32_t kind, uint32_t handle) {
  HandleCall call(handle);
  const bool needsPattern = kind < vuxFilterAllGroups;
  call.buffer().filter().AddElem(TextIn(form, needsPattern ? pattern : ""), kind);
}

void PropFilterAdd(Form form, const char* objPath, const char* const* propNames, int32_t count,
                   uint32_t handle) {
  HandleCall call(handle);
  call.buffer().filter().AddPropElem(TextIn(form, objPath), NamesIn(form, propNames, count));
}

void IteratorSet(Form form, uint32_t kind, const char* groupPath, uint32_t handle) {
  HandleCall call(handle);
  call.buffer().SetIterator(kind, groupPath != nullptr ? ToUtf8(form, groupPath).c_str() : nullptr);
}

void IteratorGroupPathGet(Form form, char** groupPath, uint32_t handle) {
  HandleCall call(handle);
  HandOut(groupPath, TextOut(form, call.buffer().GetIteratorGroupPath()));
}

}  // namespace

void VuxFileBufFilterClear(uint32_t handle) { HandleCall(handle).buffer().filter().Clear(); }
VUXO_TWIN(VuxFileBufFilterClear, 1)

VUXO_TEXT_FORMS(VuxFileBufFilterAddU, VuxFileBufFilterAddA, 3, FilterAdd)
VUXO_TEXT_FORMS(VuxFileBufPropFilterAddU, VuxFileBufPropFilterAddA, 4, PropFilterAdd)

VUXO_TEXT_FORMS(VuxFileBufIteratorSetU, VuxFileBufIteratorSetA, 3, IteratorSet)
VUXO_TEXT_FORM(VuxFileBufIteratorSet, 3, IteratorSet, Form::kA)

VUXO_TEXT_FORMS(VuxFileBufIteratorGroupPathGetU, VuxFileBufIteratorGroupPathGetA, 2,
                IteratorGroupPathGet)
VUXO_TEXT_FORM(VuxFileBufIteratorGroupPathGet, 2, IteratorGroupPathGet, Form::kA)

void VuxFileBufIteratorGroupSetActiveStatus(uint32_t active, uint32_t handle) {
  HandleCall(handle).buffer().SetIteratorGroupActiveStatus(active != 0);
}
VUXO_TWIN(VuxFileBufIteratorGroupSetActiveStatus, 2)
