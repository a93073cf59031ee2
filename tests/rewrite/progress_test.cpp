/*
 * The progress of a rewrite is checked by asking for the fraction recorded for the fixture's path.
 * The tests ask after a finished rewrite, after failed ones and from a second thread while one
 * runs. Recording depends on a switch that belongs to no file, so the tests turn it on themselves
 * and the fixture's destructor turns it off for the next one.
 */
#include "tests/rewrite/rewrite_fixture.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/permission_checks.h"

namespace vuxo::test {
namespace {

// Fractions run from 0 to 1, so -1 shows that a call wrote nothing.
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
  // Reading the final 1 uses it up, so the next question gets 0.
  EXPECT_EQ(Ask(), 1);
  EXPECT_EQ(Ask(), 0);

  double fraction = 0;
  EXPECT_EQ(VuxFileGetDefragmentProgress_NT(nullptr, &fraction), vuxErrBadPath);
  EXPECT_EQ(VuxFileGetDefragmentProgress_NT(path.c_str(), nullptr), vuxErrBadArgument);
}

TEST_F(Progress, StaysWhereARewriteFailed) {
  VuxFileSetDefragmentProgressSwitch(true);
  PutFragments(3);
  // The copy is made in another folder, and cannot take the place of the source.
  namespace fs = std::filesystem;
  const TempDir elsewhere;
  tempPath = elsewhere / "temp";
  // Replacing a file needs write permission on its folder, not on the file.
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  {
    const WithPermissionChecks unprivileged;
    ASSERT_EQ(Defragment(), vuxErrFileOperation);
  }
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_DOUBLE_EQ(Ask(), 0.9);
  EXPECT_DOUBLE_EQ(Ask(), 0.9);

  ASSERT_EQ(Delete("missing", {}, 0, 1), vuxErrObjectNotFound);
  // The failed delete started the progress over, hence 0.09 and no longer 0.9.
  EXPECT_DOUBLE_EQ(Ask(), 0.09);
}

TEST_F(Progress, OnlyRisesForAnotherThread) {
  VuxFileSetDefragmentProgressSwitch(true);
  PutFragments(5000);
  Background<int32_t> rewriter([&] { return Defragment(); });
  double last = 0;
  const auto askAgain = [&] {
    const double now = Ask();
    EXPECT_GE(now, last);
    last = now;
  };
  WaitUntil("the end of the defragmentation", [&] {
    askAgain();
    // Asking must stop at 1: that answer resets the progress, and a 0 after it would fail the
    // comparison.
    return last == 1 || rewriter.IsDone();
  });
  EXPECT_EQ(rewriter.Get("the end of the defragmentation"), vuxOk);
  // The rewrite may end between the last question and IsDone, which leaves the 1 unread.
  if (last != 1) askAgain();
  EXPECT_EQ(last, 1) << "the progress did not reach its end";
}

}  // namespace
}  // namespace vuxo::test
