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

// Puts the number back at the end of the scope, so that a clean-up on the way out of a failure
// leaves the application the number of the failure itself.
class KeptErrno {
 public:
  KeptErrno() = default;
  KeptErrno(const KeptErrno&) = delete;
  KeptErrno& operator=(const KeptErrno&) = delete;
  ~KeptErrno() { errnoSet(m_number); }

 private:
  const int m_number = errnoGet();
};

}  // namespace vuxo::platform
