/*
 * Builds exceptions from system error numbers, with the system's own text for each, and maps those
 * numbers to the library's error codes.
 */
#include "qy/zel/osdep/os_exception.h"

#include <system_error>

#include "platform/error_number.h"

namespace qy::zel::osdep {
namespace {

constexpr int32_t kCodeNoError = 0;
constexpr int32_t kCodeFileNotFound = 7;
constexpr int32_t kCodeOtherError = 42;

}  // namespace

OSException::OSException(int32_t line, const char* file, int32_t errorNumber)
    : Exception(line, file),
      m_message(std::generic_category().message(errorNumber)),
      m_errorNumber(errorNumber) {}

int32_t OSException::getErrorCode() const noexcept { return kCodeOtherError; }

// The error number is read while the exception is built, so nothing that may change it can run
// between the failure and the throw.
PosixError::PosixError(int32_t line, const char* file)
    : OSException(line, file, vuxo::platform::errnoGet()) {}

int32_t PosixError::getErrorCode() const noexcept {
  if (whatcode() == 0) return kCodeNoError;
  return whatcode() == ENOENT ? kCodeFileNotFound : kCodeOtherError;
}

}  // namespace qy::zel::osdep
