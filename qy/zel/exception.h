// What text conversion raises. Each exception knows where: `throw OutOfRange(__LINE__, __FILE__)`.
#pragma once

#include <cstdint>
#include <exception>

namespace qy::zel::exception {

class Exception : public std::exception {
 public:
  Exception() = default;
  Exception(int32_t line, const char* file) : m_line(line), m_file(file) {}

  const char* what() const noexcept override { return "unspecified exception"; }
  virtual int32_t getErrorCode() const noexcept { return -1; }

  int32_t line() const { return m_line; }
  const char* file() const { return m_file; }

 private:
  int32_t m_line = 0;
  const char* m_file = nullptr;
};

class OutOfRange : public Exception {
 public:
  using Exception::Exception;
  const char* what() const noexcept override { return "Out of range"; }
  int32_t getErrorCode() const noexcept override { return static_cast<int32_t>(0x8ABC7007); }
};

class InvalidLocale : public Exception {
 public:
  using Exception::Exception;
  const char* what() const noexcept override { return "Invalid locale"; }
  int32_t getErrorCode() const noexcept override { return static_cast<int32_t>(0x8ABC7024); }
};

class BufferOverflow : public Exception {
 public:
  using Exception::Exception;
  const char* what() const noexcept override { return "Buffer overflowed"; }
  int32_t getErrorCode() const noexcept override { return static_cast<int32_t>(0x8ABC7017); }
};

class InvalidArgument : public Exception {
 public:
  using Exception::Exception;
  const char* what() const noexcept override { return "Invalid argument(s)"; }
  int32_t getErrorCode() const noexcept override { return static_cast<int32_t>(0x8ABC700F); }
};

class InvalidSequence : public Exception {
 public:
  using Exception::Exception;
  const char* what() const noexcept override { return "Invalid UTF8 encoding sequence"; }
  int32_t getErrorCode() const noexcept override { return static_cast<int32_t>(0x8ABC7030); }
};

}  // namespace qy::zel::exception
