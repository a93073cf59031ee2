#pragma once

#include <string>

#include "tests/faults/system_calls.h"
#include "tests/support/test_file.h"

// Makes a call of a run, and notes which it was: CALL(VuxFileBufClear, handle).
#define CALL(function, ...) run.Call(#function, function##_NT, __VA_ARGS__)

namespace vuxo::test {

// One run of a script in which one fault strikes somewhere. The call that it makes fail is
// repeated, so every run should see the same things and leave the same file.
class FaultyRun {
 public:
  // Raised when a close has failed: that cannot be repeated.
  struct Ended {};

  explicit FaultyRun(const Fault& fault) : m_fault(fault) {}

  const char* path() const { return m_path.c_str(); }
  const TempDir& dir() const { return m_dir; }
  bool hasStruck() const { return m_fault.hasStruck; }
  const std::string& calls() const { return m_calls; }

  template <typename Twin, typename... Args>
  void Call(const std::string& name, Twin twin, Args... args) {
    const std::string data = ReadWholeFile(m_path);
    const std::string index = ReadWholeFile(m_path + "_index");
    if (Attempt(name, [&] { return twin(args...); }) == vuxOk) return;

    // When every later operation fails too, taking a write back has to wait for the next call.
    const bool couldUndo = !m_fault.persists || m_fault.resource == Resource::kMemory;
    const bool isOpen = name.find("Open") != std::string::npos;
    if (couldUndo && !isOpen) {
      EXPECT_TRUE(ReadWholeFile(m_path) == data) << "the data file has changed";
    }
    if (couldUndo && name.find("Flush") != std::string::npos) {
      EXPECT_TRUE(ReadWholeFile(m_path + "_index") == index) << "the index file has changed";
    }
    // Nor can an open remove the empty file that it has just created.
    if (isOpen && m_fault.persists && data.empty()) std::filesystem::remove(m_path);
    if (Attempt(name, [&] { return twin(args...); }) != vuxOk) throw Ended();
  }

  // Whether it fails or not, the handle is gone and the file holds what the handle read.
  void Close(uint32_t handle);

  // Notes something that was read.
  void See(const void* bytes, size_t size) { m_seen.append(static_cast<const char*>(bytes), size); }
  void See(const std::string& text) { m_seen += text; }

  // All that was seen, the data file, and what a fresh open reads.
  std::string GetOutcome() const;

 private:
  template <typename Action>
  int32_t Attempt(const std::string& name, Action action) {
    const bool isArmed = !m_fault.hasStruck;
    gSystem.fault = isArmed ? &m_fault : nullptr;
    const int32_t code = action();
    gSystem.fault = nullptr;
    const bool struck = isArmed && m_fault.hasStruck;
    m_calls += name + (struck ? " [fault] -> " : " -> ") + std::to_string(code) + "\n";
    EXPECT_TRUE(code == vuxOk || struck) << "a call without a fault has failed";
    return code;
  }

  const TempDir m_dir{GetFastFolder()};
  const std::string m_path = m_dir / "run.vuxo";
  Fault m_fault;
  std::string m_calls;
  std::string m_seen;
};

}  // namespace vuxo::test
