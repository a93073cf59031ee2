// The call stack that the error log shows.
#pragma once

#include <cstdint>
#include <vector>

namespace vuxo {

struct StackFrame {
  uintptr_t callAddress;      // where the call was made
  uintptr_t functionAddress;  // what it called
};

// The calling task's frames, the innermost first. A short-lived task walks the stack while the
// caller waits; one that takes too long is left behind, and the frames found so far are returned.
std::vector<StackFrame> CollectCallStack();

}  // namespace vuxo
