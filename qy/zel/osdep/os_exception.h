// Failures that the operating system reports.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "qy/zel/exception.h"

namespace qy::zel::osdep {

class OSException : public exception::Exception {
 public:
  // The message is the system's text for the error number.
  OSException(int32_t line, const char* file, int32_t errorNumber);

  const char* what() const noexcept override { return m_message.what(); }
  int32_t getErrorCode() const noexcept override;
  virtual int32_t whatcode() const noexcept { return m_errorNumber; }

 private:
  std::runtime_error m_message;  // unlike a string, it is copied without raising
  int32_t m_errorNumber;
};

// Stands for the calling task's current error number.
class PosixError : public OSException {
 public:
  PosixError(int32_t line, const char* file);

  int32_t getErrorCode() const noexcept override;
};

}  // namespace qy::zel::osdep
