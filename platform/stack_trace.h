// Walking a task's stack.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace vuxo::platform {

// Where a task stands. A host cannot walk the stack of another thread, so in place of registers
// this holds the innermost frames themselves.
struct RegisterSet {
  struct Frame {
    uintptr_t function;  // its first instruction
    uintptr_t position;  // where it goes on
  };

  // The frames of the calling thread. Allocates nothing.
  static RegisterSet OfCaller();

  std::array<Frame, 64> frames{};  // the innermost first
  size_t frameCount = 0;
};

using FrameRoutine = std::function<void(uintptr_t callAddress, uintptr_t functionAddress)>;

// Reports each call on the stack, the outermost first: where it was made and what it called.
void trcStack(const RegisterSet& registers, const FrameRoutine& routine);

}  // namespace vuxo::platform
