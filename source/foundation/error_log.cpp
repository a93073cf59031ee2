#include "source/foundation/error_log.h"

#include <pthread.h>

#include <cinttypes>
#include <csignal>
#include <ctime>
#include <string>
#include <type_traits>

#include "platform/error_number.h"
#include "platform/module.h"
#include "platform/task.h"
#include "source/foundation/call_stack.h"
#include "source/foundation/files.h"
#include "source/foundation/ini_file.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

constexpr char kSection[] = "VUXO_LOG";

// Empty when the log is off.
std::string ReadLogPath(std::string_view configFolder) {
  const size_t lastSeparator = configFolder.find_last_of("\\/");
  if (lastSeparator == std::string_view::npos) return {};
  const std::string file = std::string(configFolder.substr(0, lastSeparator + 1)) + "qyvuxo.ini";
  if (GetIniValue(file, kSection, "QY_VUXO_LOG") != "True") return {};
  return GetIniValue(file, kSection, "QY_VUXO_LOG_PATH").value_or("/c/tmp") + "/vuxo.log";
}

void WriteDateAndTime(std::FILE* file) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  std::fprintf(file, "Date: %04d.%02d.%02d Time:\t%02d:%02d:%02d:%03d\n", local.tm_year + 1900,
               local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
               static_cast<int>(now.tv_nsec / 1'000'000));
}

// A write to a pipe whose reader has gone raises SIGPIPE, which ends an application that has not
// asked otherwise. A lost record is no reason for that: while one is written, the signal is held
// back in the calling thread, and one that the record raised is taken before it is let through.
class PipeSignalHeldBack {
 public:
  PipeSignalHeldBack() noexcept : m_wasPending(IsPipeSignalPending()) {
    sigemptyset(&m_pipeSignal);
    sigaddset(&m_pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &m_pipeSignal, &m_before);
  }
  ~PipeSignalHeldBack() {
    // One that was waiting already is not the record's to take.
    if (!m_wasPending && IsPipeSignalPending()) {
      const timespec noWait{};
      sigtimedwait(&m_pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
  }
  PipeSignalHeldBack(const PipeSignalHeldBack&) = delete;
  PipeSignalHeldBack& operator=(const PipeSignalHeldBack&) = delete;

 private:
  static bool IsPipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
  }

  const bool m_wasPending;
  sigset_t m_pipeSignal{};
  sigset_t m_before{};
};

// The configuration is read when the library is loaded, not at the first error.
[[maybe_unused]] const vuxLogger& gLoggerAtLoad = gVuxLogger();

}  // namespace

std::mutex gGlobalVariableLock_LogFile;

vuxLogger& gVuxLogger() {
  static_assert(std::is_trivially_destructible_v<vuxLogger>, "it must outlast every destructor");
  static vuxLogger logger;
  return logger;
}

vuxLogger::vuxLogger(std::string_view configFolder) noexcept {
  TryQuietly([&] {
    const std::string path = ReadLogPath(configFolder);
    // The system could not open a longer path, and a shortened one would name another file.
    if (path.size() < m_logPath.size()) path.copy(m_logPath.data(), path.size());
  });
}

void vuxLogger::WriteRecord() noexcept {
  if (!isEnabled()) return;
  const platform::KeptErrno kept;
  TryQuietly([this] {
    const std::lock_guard lock(gGlobalVariableLock_LogFile);
    const PipeSignalHeldBack heldBack;
    OpenLogFile();
    const ScopeGuard closeLogFile([this] { CloseLogFile(); });
    WriteCallStack();
  });
}

void vuxLogger::OpenLogFile() {
  m_logFile = OpenStreamWithoutWaiting(logPath(), /*forAppending=*/true);
}

void vuxLogger::WriteCallStack() {
  if (m_logFile == nullptr) return;
  WriteDateAndTime(m_logFile);
  std::fprintf(m_logFile, "TaskID:%d\n", platform::taskIdSelf());
  const platform::Module* module = platform::moduleFindByName(platform::kModuleName);
  std::fprintf(m_logFile, "vuxo.out base address:%#10" PRIxPTR "\n",
               platform::moduleInfoGet(module).textAddress);
  for (const StackFrame& frame : CollectCallStack()) {
    std::fprintf(m_logFile, "%#10" PRIxPTR ":%#10" PRIxPTR "\n", frame.callAddress,
                 frame.functionAddress);
  }
}

void vuxLogger::CloseLogFile() {
  if (m_logFile != nullptr) std::fclose(m_logFile);
  m_logFile = nullptr;
}

}  // namespace vuxo
