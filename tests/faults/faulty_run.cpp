/*
 * Makes a script's calls one at a time, lets the fault strike in one of them and checks what the
 * failed call has left. Calls go through Make to Attempt, which alone arms the fault; Close and
 * ExpectRefusal use Attempt directly. Once the fault has struck, later attempts run without it.
 * After a failure Make repeats the call or, when the script gives up, ends the run through
 * EndWithContentsOf, which drops the handles, reads the file afresh and throws Ended.
 */
#include "tests/faults/faulty_run.h"

#include <cerrno>

namespace vuxo::test {

int32_t FaultyRun::Attempt(const std::string& name, const std::function<int32_t()>& call) {
  const bool isArmed = !m_fault.hasStruck;
  gSystem.fault = isArmed ? &m_fault : nullptr;
  const int32_t code = call();
  // Taken at once, before anything else can overwrite errno.
  m_errorNumber = errno;
  gSystem.fault = nullptr;
  const bool struck = isArmed && m_fault.hasStruck;
  m_calls += name + (struck ? " [fault] -> " : " -> ") + std::to_string(code) + "\n";
  return code;
}

void FaultyRun::Make(const std::string& name, const std::function<int32_t()>& call) {
  const std::string data = ReadWholeFile(m_path);
  const std::string index = ReadWholeFile(m_indexPath);
  const bool existed = Exists(m_path);
  const bool isArmed = !m_fault.hasStruck;
  if (Attempt(name, call) == vuxOk) return;
  EXPECT_TRUE(isArmed && m_fault.hasStruck) << "a call without a fault has failed";
  ExpectErrorNumberOfFault();

  // When every later operation fails too, taking a write back has to wait for the next call.
  const bool couldUndo = !m_fault.persists || m_fault.resource == Resource::kMemory;
  // A lasting shortage of memory still lets files be written, so there the undo is expected at
  // once.
  if (couldUndo && !m_mayDestroy) {
    EXPECT_TRUE(ReadWholeFile(m_path) == data) << "the data file has changed";
  }
  if (couldUndo && name.find("Flush") != std::string::npos) {
    EXPECT_TRUE(ReadWholeFile(m_indexPath) == index) << "the index file has changed";
  }
  if (m_response == Response::kGiveUp) EndWithContentsOf(data);

  // Nor can an open remove the empty file that it has just created.
  if (!existed && m_fault.persists) std::filesystem::remove(m_path);
  // The fault has struck, so Attempt no longer arms it, not even a persisting one, and the repeat
  // must succeed.
  if (Attempt(name, call) == vuxOk) return;
  ADD_FAILURE() << "the call cannot be repeated";
  throw Ended();
}

void FaultyRun::ExpectRefusal(const std::string& name, const std::function<int32_t()>& call) {
  const std::string before = ReadWholeFile(m_path) + ReadWholeFile(m_indexPath);
  EXPECT_NE(Attempt(name, call), vuxOk);
  EXPECT_TRUE(ReadWholeFile(m_path) + ReadWholeFile(m_indexPath) == before) << "a file has changed";
}

void FaultyRun::Close(uint32_t handle) {
  const std::string flushed = ReadWholeFile(m_path);
  const bool isArmed = !m_fault.hasStruck;
  if (Attempt("VuxFileClose", [&] { return VuxFileClose_NT(handle); }) == vuxOk) return;
  EXPECT_TRUE(isArmed && m_fault.hasStruck) << "a close without a fault has failed";
  ExpectErrorNumberOfFault();
  // Though it failed, the close must have given up the handle, so a second one finds nothing.
  EXPECT_EQ(VuxFileClose_NT(handle), vuxErrBadHandle);
  EndWithContentsOf(flushed);
}

void FaultyRun::ExpectErrorNumberOfFault() const {
  EXPECT_EQ(m_errorNumber, GetErrorNumber(m_fault.resource)) << "the application cannot tell why";
}

void FaultyRun::EndWithContentsOf(const std::string& data) {
  m_handles.clear();
  // There was no data before: an empty file or none may be left.
  if (data.empty()) {
    EXPECT_EQ(ReadWholeFile(m_path), "");
    throw Ended();
  }
  const std::string contents = TestFile(m_path, vuxOpenModeRead).Snapshot();
  if (!m_mayDestroy) {
    const std::string copy = m_dir / "before.vuxo";
    // The copy stands without an index, so a wrong index beside the run's own file shows as a
    // difference.
    WriteWholeFile(copy, data);
    EXPECT_EQ(contents, TestFile(copy, vuxOpenModeRead).Snapshot());
  }
  throw Ended();
}

std::string FaultyRun::GetOutcome() const {
  // An index file may have been left out or left stale, but one that is trusted must be right.
  uint32_t handle = vuxNoId;
  uint32_t status = 0;
  VuxFileOpenExFileInfoU(path(), vuxOpenModeRead, 0, vuxVersion4713, &handle, &status, 0, 0, 0);
  const std::string contents = TestFile(handle).Snapshot();
  if ((status & vuxOpenStatusIndexStale) != 0) {
    // The stale bytes must not enter the outcome, so the index goes and the file is opened once
    // more before both are read.
    std::filesystem::remove(m_indexPath);
    TestFile(m_path, vuxOpenModeRead).Close();
  }
  return contents + DescribeBytes(m_seen, 8) + "\n" + DescribeBytes(ReadWholeFile(m_path), 8) +
         "\n" + DescribeBytes(ReadWholeFile(m_indexPath), 8);
}

}  // namespace vuxo::test
