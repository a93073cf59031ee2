// The system may report a write that it could not complete as late as the close.
#include <gmock/gmock.h>

#include "tests/faults/system_calls.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

TEST(Closing, ReportsALateWriteErrorInEveryModeThatWrites) {
  const TempDir dir{GetFastFolder()};
  for (const uint32_t mode : {vuxOpenModeReplace, vuxOpenModeOpenOrCreate, vuxOpenModeReadWrite}) {
    std::vector<int32_t> codes;
    for (uint64_t uses = 0;; ++uses) {
      TestFile file(dir / "run.vuxo", mode);
      file.Append<int32_t>("/'g'/'c'", {1});
      file.Flush(vuxFlushFinish);  // leaves the close nothing to write itself

      Fault fault{Resource::kFiles, uses};
      gSystem.fault = &fault;
      const int32_t code = VuxFileClose_NT(file.handle());
      gSystem.fault = nullptr;
      if (!fault.hasStruck) break;
      if (code != vuxOk) codes.push_back(code);
    }
    // It waits for the device for both files, and then closes both.
    EXPECT_THAT(codes, testing::ElementsAre(vuxErrWrite, vuxErrWrite, vuxErrClose, vuxErrClose))
        << "mode " << mode;
  }
}

}  // namespace
}  // namespace vuxo::test
