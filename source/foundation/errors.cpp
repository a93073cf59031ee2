/*
 * Raises failures as vuxException. ThrowFromErrno maps the error number to a library code and
 * hands it to ThrowVuxError, which writes the log record before it throws; ThrowUnlogged goes
 * straight to the throw.
 */
#include "source/foundation/errors.h"

#include "platform/error_number.h"
#include "source/foundation/error_log.h"

vuxException::~vuxException() = default;

namespace vuxo {
namespace {

int32_t CodeForErrorNumber(int errorNumber, int32_t defaultCode) {
  switch (errorNumber) {
    case ENOENT:
    case platform::kFileSystemNotFound:
      return vuxErrFileNotFound;
    case EIO:
      return vuxErrBadPath;
    case EBADF:
      return vuxErrEndOfData;
    case EACCES:
      return vuxErrAccessDenied;
    case EMFILE:
      return vuxErrTooManyOpenFiles;
    default:
      return defaultCode;
  }
}

}  // namespace

void ThrowVuxError(int32_t code) {
  // WriteRecord is noexcept, so trouble with the log cannot replace the exception.
  gVuxLogger().WriteRecord();
  throw vuxException(code);
}

void ThrowUnlogged(int32_t code) { throw vuxException(code); }

void ThrowFromErrno(int32_t defaultCode) {
  ThrowVuxError(CodeForErrorNumber(platform::errnoGet(), defaultCode));
}

}  // namespace vuxo
