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

// Calls under other spellings, made while the close of the last handle waits for the device.
TEST(Closing, AFileIsOpenUntilItsCloseIsDone) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  uint32_t imageHandle = vuxNoId;
  VuxFileOpenInMemU((dir / "image").c_str(), false, nullptr, 0, &imageHandle);
  TestFile image(imageHandle);
  image.Append<int32_t>("/'g'/'c'", {7});
  image.Flush();

  TestFile file(path);
  file.Append<int32_t>("/'g'/'c'", {1});
  file.Flush();
  int32_t dump = vuxOk;
  int32_t open = vuxOk;
  uint32_t other = vuxNoId;
  gSystem.onSync = [&] {
    dump = VuxFileInMemDumpToDiskU_NT(image.handle(), path.c_str(), true);
    open = VuxFileOpenExU_NT((dir / "./run.vuxo").c_str(), vuxOpenModeReadWrite, 0, 0, &other);
  };
  file.Close();
  const TestFile otherFile(other);
  EXPECT_EQ(dump, vuxErrAlreadyOpen);
  EXPECT_EQ(open, vuxErrAlreadyOpen);
  EXPECT_THAT(TestFile(path, vuxOpenModeRead).Read<int32_t>("/'g'/'c'"), testing::ElementsAre(1));
}

}  // namespace
}  // namespace vuxo::test
