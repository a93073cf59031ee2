#include "tests/faults/faulty_run.h"

namespace vuxo::test {

void FaultyRun::Close(uint32_t handle) {
  const std::string flushed = ReadWholeFile(m_path);
  if (Attempt("VuxFileClose", [&] { return VuxFileClose_NT(handle); }) == vuxOk) return;

  EXPECT_EQ(VuxFileClose_NT(handle), vuxErrBadHandle);
  if (!flushed.empty()) {
    const std::string copy = m_dir / "flushed.vuxo";
    WriteWholeFile(copy, flushed);
    EXPECT_EQ(TestFile(m_path, vuxOpenModeRead).Snapshot(),
              TestFile(copy, vuxOpenModeRead).Snapshot());
  }
  throw Ended();
}

std::string FaultyRun::GetOutcome() const {
  return TestFile(m_path, vuxOpenModeRead).Snapshot() + DescribeBytes(m_seen, 8) + "\n" +
         DescribeBytes(ReadWholeFile(m_path), 8);
}

}  // namespace vuxo::test
