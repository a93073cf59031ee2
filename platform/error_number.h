// The calling task's error number.
#pragma once

#include <cerrno>

namespace vuxo::platform {

// What the controller's file system reports in place of ENOENT.
inline constexpr int kFileSystemNotFound = 0xD40005;

// Whether the number says that there is no such file, and not that the system could not tell.
inline bool MeansNotFound(int number) {
  return number == ENOENT || number == kFileSystemNotFound || number == ENOTDIR ||
         number == ENAMETOOLONG;
}

inline int errnoGet() { return errno; }
inline void errnoSet(int number) { errno = number; }

}  // namespace vuxo::platform
