// File permissions as an unprivileged caller meets them.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace vuxo::test {

// Within its scope, the calling thread meets the permissions of files and folders even when it
// runs as root, which would otherwise pass every check. The system keeps capabilities for each
// thread: other threads are not affected.
class WithPermissionChecks {
 public:
  WithPermissionChecks() {
    if (syscall(SYS_capget, &m_header, m_usual) != 0) throw std::runtime_error("no capabilities");
    Sets checked[2] = {m_usual[0], m_usual[1]};
    checked[0].effective &= ~kOverrides;
    if (syscall(SYS_capset, &m_header, checked) != 0) {
      throw std::runtime_error("cannot give up the overrides");
    }
  }
  WithPermissionChecks(const WithPermissionChecks&) = delete;
  WithPermissionChecks& operator=(const WithPermissionChecks&) = delete;
  ~WithPermissionChecks() { syscall(SYS_capset, &m_header, m_usual); }

 private:
  // As the system's interface has them: the capabilities to override permissions, and to read
  // and search whatever the permissions say.
  static constexpr uint32_t kOverrides = (1u << 1) | (1u << 2);
  static constexpr uint32_t kVersion3 = 0x20080522;

  struct Header {
    uint32_t version = kVersion3;
    int thread = 0;  // the caller
  };
  struct Sets {
    uint32_t effective, permitted, inheritable;
  };

  Header m_header;
  Sets m_usual[2] = {};
};

}  // namespace vuxo::test
