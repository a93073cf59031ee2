// Where a rename cannot cross to the source's device, a rewrite copies its file beside the source
// and renames that copy over it. Until then the copy is the rewrite's alone.
#include <gmock/gmock.h>

#include <functional>

#include "tests/faults/system_calls.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

TEST(CopyOver, NoOtherCallWritesTheCopyBesideTheSource) {
  const TempDir dir{GetFastFolder()};
  const TempDir otherDevice{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  const std::string copyPath = path + "_copy1";
  {
    TestFile file(path, vuxOpenModeReplace);
    file.Append<int32_t>("/'g'/'c'", {1, 2, 3});
    file.Flush();
  }
  uint32_t imageHandle = vuxNoId;
  VuxFileOpenInMemU((dir / "image").c_str(), false, nullptr, 0, &imageHandle);
  TestFile image(imageHandle);
  image.Append<int32_t>("/'g'/'c'", {7});
  image.Flush();

  // The copy waits for the device once it is whole, and only then goes over the source.
  int32_t dump = vuxErrInternal;
  std::function<void()> dumpOntoCopy = [&] {
    if (!Exists(copyPath)) {
      gSystem.onSync = dumpOntoCopy;
      return;
    }
    dump = VuxFileInMemDumpToDiskU_NT(image.handle(), (dir / "./run.vuxo_copy1").c_str(), true);
  };
  gSystem.separatesFolders = true;
  gSystem.onSync = dumpOntoCopy;
  const int32_t rewrite = VuxFileDefragmentU_NT(path.c_str(), (otherDevice / "temp").c_str());
  gSystem.separatesFolders = false;
  gSystem.onSync = nullptr;

  EXPECT_EQ(rewrite, vuxOk);
  EXPECT_EQ(dump, vuxErrAlreadyOpen);
  EXPECT_THAT(TestFile(path, vuxOpenModeRead).Read<int32_t>("/'g'/'c'"),
              testing::ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace vuxo::test
