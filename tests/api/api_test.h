#pragma once

#include <gmock/gmock.h>

#include "tests/support/file_bytes.h"
#include "tests/support/test_file.h"

namespace vuxo::test {

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr const char* kGroup = "/'g'";
inline constexpr const char* kChannel = "/'g'/'c'";
inline constexpr const char* kOther = "/'g'/'d'";
inline constexpr uint32_t kNeverIssued = 0xABCDEF;
inline constexpr uint32_t kAdvFlags = vuxOpenFlagAdv | vuxOpenFlagAdvHandle | vuxOpenFlagBigEndian;

// Every test has a folder, and must leave the library as it found it.
class ApiTest : public testing::Test {
 protected:
  ~ApiTest() override {
    VuxSetAPIFlags(vuxAPIFlagRefusePendingReads);
    EXPECT_EQ(ValueFrom(VuxOpenFilesGetCnt), 0u);
  }

  // A closed file at `path` whose channel holds 1, 2, 3.
  void WriteSmallFile() {
    TestFile file(path, vuxOpenModeReplace);
    file.Append<int32_t>(kChannel, {1, 2, 3});
    file.Flush();
  }

  const TempDir dir;
  const std::string path = dir / "run.vuxo";
};

}  // namespace vuxo::test
