#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/faults/system_calls.h"
#include "tests/support/test_file.h"

// Makes a call of a run, and notes which it was: CALL(VuxFileBufClear, handle).
#define CALL(function, ...) run.Call(#function, function##_NT, __VA_ARGS__)

namespace vuxo::test {

// What the application does about a call that has failed.
enum class Response {
  kRepeat,  // so the run should see the same things and leave the same files as any other
  kGiveUp,  // and close its handles, so the file should hold what it held before that call
};

// One run of a script in which one fault strikes somewhere.
class FaultyRun {
 public:
  // Raised when the script cannot go on: it has given up, or a close has failed.
  struct Ended {};

  FaultyRun(const Fault& fault, Response response) : m_fault(fault), m_response(response) {}

  const char* path() const { return m_path.c_str(); }
  const TempDir& dir() const { return m_dir; }
  bool hasStruck() const { return m_fault.hasStruck; }
  const std::string& calls() const { return m_calls; }

  template <typename Twin, typename... Args>
  void Call(const std::string& name, Twin twin, Args... args) {
    Make(name, [&] { return twin(args...); });
  }

  // Makes a call that should be refused, and that should then touch neither file.
  void ExpectRefusal(const std::string& name, const std::function<int32_t()>& call);

  // From now on, calls destroy bytes on purpose, and one that fails may have begun to.
  void AllowDestruction() { m_mayDestroy = true; }

  // A handle to close when the run ends early.
  void Own(uint32_t handle) { m_handles.emplace_back(handle); }

  // Whether it fails or not, the handle is gone and the file holds what the handle read.
  void Close(uint32_t handle);

  // Notes something that was read.
  void See(const void* bytes, size_t size) { m_seen.append(static_cast<const char*>(bytes), size); }
  void See(const std::string& text) { m_seen += text; }

  // All that was seen, both files, and what a fresh open reads.
  std::string GetOutcome() const;

 private:
  void Make(const std::string& name, const std::function<int32_t()>& call);
  int32_t Attempt(const std::string& name, const std::function<int32_t()>& call);
  // The failure of the call came from the fault, and the error number must still say so.
  void ExpectErrorNumberOfFault() const;
  [[noreturn]] void EndWithContentsOf(const std::string& data);

  const TempDir m_dir{GetFastFolder()};
  const std::string m_path = m_dir / "run.vuxo";
  const std::string m_indexPath = m_path + "_index";
  Fault m_fault;
  const Response m_response;
  bool m_mayDestroy = false;
  int m_errorNumber = 0;  // as the last call left it
  std::vector<TestFile> m_handles;
  std::string m_calls;
  std::string m_seen;
};

}  // namespace vuxo::test
