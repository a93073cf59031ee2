// The calling task's error number.
#pragma once

#include <cerrno>

namespace vuxo::platform {

// What the controller's file system reports in place of ENOENT.
inline constexpr int kFileSystemNotFound = 0xD40005;

inline int errnoGet() { return errno; }
inline void errnoSet(int number) { errno = number; }

}  // namespace vuxo::platform
