#pragma once

#include <sys/resource.h>

#include <csignal>

#include "tests/support/error_code.h"

namespace vuxo::test {

// Runs an action on a disk that is full once a file has `size` bytes, and returns its code.
template <typename Action>
int32_t CodeOnFullDisk(rlim_t size, Action action) {
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit lowered{size, usual.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &lowered);
  const int32_t code = CodeOf(action);
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);
  return code;
}

}  // namespace vuxo::test
