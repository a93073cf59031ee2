#include "source/foundation/errors.h"

#include "platform/error_number.h"

vuxException::~vuxException() = default;

namespace vuxo {

void ThrowVuxError(int32_t code) { throw vuxException(code); }

void ThrowUnlogged(int32_t code) { throw vuxException(code); }

void ThrowFromErrno(int32_t defaultCode) {
  switch (platform::errnoGet()) {
    case ENOENT:
    case platform::kFileSystemNotFound:
      ThrowVuxError(vuxErrFileNotFound);
    case EIO:
      ThrowVuxError(vuxErrBadPath);
    case EBADF:
      ThrowVuxError(vuxErrEndOfData);
    case EACCES:
      ThrowVuxError(vuxErrAccessDenied);
    case EMFILE:
      ThrowVuxError(vuxErrTooManyOpenFiles);
    default:
      ThrowVuxError(defaultCode);
  }
}

}  // namespace vuxo
