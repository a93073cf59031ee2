// The error log: when, in which task and from where each error was raised. It is off unless the
// file qyvuxo.ini in the configuration folder holds:
//
//   [VUXO_LOG]
//   QY_VUXO_LOG=True
//   QY_VUXO_LOG_PATH=<the folder for vuxo.log; /c/tmp without this line>
#pragma once

#include <array>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace vuxo {

// Held while a record is written. It is the library's innermost lock.
extern std::mutex gGlobalVariableLock_LogFile;

class vuxLogger {
 public:
  // Reads the configuration from a folder whose name ends with a slash.
  explicit vuxLogger(std::string_view configFolder = "/c/qy-rt/system/") noexcept;

  bool isEnabled() const { return m_logPath.front() != '\0'; }
  const char* logPath() const { return m_logPath.data(); }

  // Appends a record about the calling task when the log is on. What cannot be written is left
  // out, and the error number stays as it was.
  void WriteRecord() noexcept;

 private:
  void OpenLogFile();
  void WriteCallStack();
  void CloseLogFile();

  std::FILE* m_logFile = nullptr;          // open only while a record is written
  std::array<char, PATH_MAX> m_logPath{};  // empty while the log is off
};

// The logger of ThrowVuxError. An application's static constructors and destructors may use it.
vuxLogger& gVuxLogger();

}  // namespace vuxo
