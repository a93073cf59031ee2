#include "platform/stack_trace.h"

#include <unwind.h>

namespace vuxo::platform {
namespace {

_Unwind_Reason_Code AddFrame(_Unwind_Context* context, void* argument) {
  auto& registers = *static_cast<RegisterSet*>(argument);
  const uintptr_t position = _Unwind_GetIP(context);
  if (position == 0 || registers.frameCount == registers.frames.size()) return _URC_END_OF_STACK;
  registers.frames[registers.frameCount++] = {_Unwind_GetRegionStart(context), position};
  return _URC_NO_REASON;
}

}  // namespace

RegisterSet RegisterSet::OfCaller() {
  RegisterSet registers;
  _Unwind_Backtrace(AddFrame, &registers);
  return registers;
}

void trcStack(const RegisterSet& registers, const FrameRoutine& routine) {
  for (size_t count = registers.frameCount; count >= 2; --count) {
    const RegisterSet::Frame& caller = registers.frames[count - 1];
    const RegisterSet::Frame& called = registers.frames[count - 2];
    routine(caller.position, called.function);
  }
}

}  // namespace vuxo::platform
