#include <atomic>
#include <thread>

#include "tests/rewrite/rewrite_fixture.h"

namespace vuxo::test {
namespace {

constexpr double kUntouched = -1;

class Progress : public RewriteFixture {
 protected:
  ~Progress() override { VuxFileSetDefragmentProgressSwitch(false); }

  double Ask() const {
    double fraction = kUntouched;
    VuxFileGetDefragmentProgress(path.c_str(), &fraction);
    return fraction;
  }
};

TEST_F(Progress, IsRecordedAndToldOnlyWhileTheSwitchIsOn) {
  PutFragments(3);
  ASSERT_EQ(Defragment(), vuxOk);
  EXPECT_EQ(Ask(), kUntouched);
  VuxFileSetDefragmentProgressSwitch(true);
  EXPECT_EQ(Ask(), 0);

  ASSERT_EQ(Delete("g", {}, 0, 1), vuxOk);
  EXPECT_EQ(Ask(), 1);
  EXPECT_EQ(Ask(), 0);

  double fraction = 0;
  EXPECT_EQ(VuxFileGetDefragmentProgress_NT(nullptr, &fraction), vuxErrBadPath);
  EXPECT_EQ(VuxFileGetDefragmentProgress_NT(path.c_str(), nullptr), vuxErrBadArgument);
}

TEST_F(Progress, StaysWhereARewriteFailed) {
  VuxFileSetDefragmentProgressSwitch(true);
  PutFragments(3);
  std::filesystem::create_directories(indexPath + "/not empty");
  ASSERT_EQ(Defragment(), vuxErrFileOperation);
  EXPECT_DOUBLE_EQ(Ask(), 0.9);
  EXPECT_DOUBLE_EQ(Ask(), 0.9);

  ASSERT_EQ(Delete("missing", {}, 0, 1), vuxErrObjectNotFound);
  EXPECT_DOUBLE_EQ(Ask(), 0.09);
}

TEST_F(Progress, OnlyRisesForAnotherThread) {
  VuxFileSetDefragmentProgressSwitch(true);
  PutFragments(5000);
  std::atomic<bool> failed{false};
  std::thread rewriter([&] { failed = Defragment() != vuxOk; });
  for (double last = 0; last != 1 && !failed;) {
    const double now = Ask();
    EXPECT_GE(now, last);
    last = now;
    std::this_thread::yield();
  }
  rewriter.join();
  EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace vuxo::test
