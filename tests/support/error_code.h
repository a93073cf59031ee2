#pragma once

#include <cstdint>

#include "interface/vuxo.h"

namespace vuxo::test {

// The code that the action raises, or vuxOk.
template <typename Action>
int32_t CodeOf(Action&& action) {
  try {
    action();
    return vuxOk;
  } catch (const vuxException& error) {
    return error.code;
  }
}

}  // namespace vuxo::test
