// An open that runs short of memory.
#include <gmock/gmock.h>

#include "tests/faults/system_calls.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

// Memory that runs out says nothing about the index file. An open that took the index for stale
// would say so, and the first write would remove it.
TEST(Opening, ThatRunsOutOfMemoryKeepsTrustingAGoodIndexFile) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  const std::string indexPath = path + "_index";
  const std::string channel = "/'g'/'c'";
  TestFile source(path);
  source.Append<int32_t>(channel, {1, 2});
  source.Flush();
  source.Close();
  const std::string data = ReadWholeFile(path);
  const std::string index = ReadWholeFile(indexPath);

  // From the same files each time: an open, and an append when it succeeds. The code of the open.
  const auto openAndAppend = [&](Fault& fault, std::string& indexAfter) {
    WriteWholeFile(path, data);
    WriteWholeFile(indexPath, index);
    uint32_t handle = vuxNoId;
    uint32_t status = 0;
    gSystem.fault = &fault;
    const int32_t code = VuxFileOpenExFileInfoU_NT(path.c_str(), vuxOpenModeReadWrite, 0,
                                                   vuxVersion4713, &handle, &status, 0, 1.0, 0);
    gSystem.fault = nullptr;
    if (code == vuxOk) {
      EXPECT_EQ(status, 0U) << "the index file taken for stale";
      TestFile file(handle);
      file.Append<int32_t>(channel, {3});
      file.Flush();
    }
    indexAfter = ReadWholeFile(indexPath);
    return code;
  };
  Fault none{Resource::kMemory, UINT64_MAX};
  std::string usualIndex;
  ASSERT_EQ(openAndAppend(none, usualIndex), vuxOk);

  int refusals = 0;
  for (uint64_t uses = 0; uses < 10000; ++uses) {
    Fault fault{Resource::kMemory, uses};
    std::string indexAfter;
    const int32_t code = openAndAppend(fault, indexAfter);
    if (!fault.hasStruck) break;
    if (code != vuxOk) {
      // A block that the standard library could not get is reported as an internal failure.
      EXPECT_THAT(code, testing::AnyOf(vuxErrOutOfMemory, vuxErrInternal)) << uses;
      EXPECT_EQ(indexAfter, index) << uses;
      ++refusals;
    } else {
      EXPECT_EQ(indexAfter, usualIndex) << uses;
    }
  }
  EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace vuxo::test
