// VuxFileLock, the call lock, and closing while others wait.
#include <future>

#include "tests/api/api_test.h"
#include "tests/support/heap.h"

namespace vuxo::test {
namespace {

using Locks = ApiTest;
using Call = std::future<int32_t>;

// Starts a call on another thread, and expects that it has to wait.
template <typename Function, typename... Args>
Call Blocked(Function function, Args... args) {
  Call call = std::async(std::launch::async, function, args...);
  EXPECT_EQ(call.wait_for(std::chrono::milliseconds(40)), std::future_status::timeout);
  return call;
}

TEST_F(Locks, OnlyTheHolderReleasesALock) {
  const TestFile a(path), b(path);
  for (const uint32_t kind : {2u, 5u}) {
    EXPECT_EQ(VuxFileLock_NT(a.handle(), kind, true), vuxErrBadArgument);
  }
  VuxFileLock(a.handle(), vuxFileLockUserA, true);
  VuxFileLock(b.handle(), vuxFileLockUserB, true);
  Call waiter = Blocked(VuxFileLock_NT, b.handle(), vuxFileLockUserA, true);
  EXPECT_EQ(VuxFileLock_NT(a.handle(), vuxFileLockUserB, false), vuxErrBadArgument);
  EXPECT_EQ(VuxFileBufClear_NT(b.handle()), vuxOk) << "a waiter holds up no other call";
  VuxFileLock(a.handle(), vuxFileLockUserA, false);
  EXPECT_EQ(waiter.get(), vuxOk);
}

TEST_F(Locks, ClosingEndsTheWaitsOfItsOwnHandle) {
  TestFile a(path), b(path);
  VuxFileLock(a.handle(), vuxFileLockUserA, true);
  Call throughB = Blocked(VuxFileLock_NT, b.handle(), vuxFileLockUserA, true);
  Call throughA = Blocked(VuxFileLock_NT, a.handle(), vuxFileLockUserA, true);
  b.Close();
  EXPECT_EQ(throughB.get(), vuxErrBadHandle);
  a.Close();  // and the file with it
  EXPECT_EQ(throughA.get(), vuxErrBadHandle);
}

TEST_F(Locks, ACallThatWaitsWhileItsHandleClosesEndsInABadHandle) {
  TestFile holder(path), writer(path), closing(path);
  writer.Append<int32_t>(kChannel, {1});
  VuxFileLock(holder.handle(), vuxFileLockIO, true);
  Call flush = Blocked(VuxFileBufFlush_NT, vuxFlushPending, writer.handle());
  Call close = Blocked(VuxFileClose_NT, closing.handle());
  Call late =
      Blocked(VuxFileBufErrorSet_NT, 1, closing.handle());  // its turn comes after the close
  VuxFileLock(holder.handle(), vuxFileLockIO, false);
  EXPECT_EQ(flush.get(), vuxOk);
  EXPECT_EQ(close.get(), vuxOk);
  EXPECT_EQ(late.get(), vuxErrBadHandle);
}

TEST_F(Locks, ClosingTheHolderLetsAFlushGoOn) {
  TestFile holder(path), writer(path);
  writer.Append<int32_t>(kChannel, {1});
  VuxFileLock(holder.handle(), vuxFileLockIOAlias, true);
  Call flush = Blocked(VuxFileBufFlush_NT, vuxFlushPending, writer.handle());
  Call sameFile = Blocked(VuxFileBufDump_NT, holder.handle());
  EXPECT_EQ(VuxFileBufClear_NT(TestFile(dir / "other").handle()), vuxOk);

  holder.Close();
  EXPECT_EQ(flush.get(), vuxOk);
  EXPECT_EQ(sameFile.get(), vuxOk);
  EXPECT_THAT(writer.Read<int32_t>(kChannel), ElementsAre(1));
}

TEST_F(Locks, ARefusedTruncationLeavesTheHandleItsLock) {
  const TestFile adv(path, vuxOpenModeReplace, kAdvFlags);
  TestFile reader(path, vuxOpenModeRead, vuxOpenFlagAdvHandle);
  uint32_t status = 0;
  VuxFileLock(adv.handle(), vuxFileLockIO, true);
  Call read = Blocked(VuxFileBufRead_NT, 0, &status, reader.handle());
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, adv.handle()), vuxErrTruncateShared);
  EXPECT_EQ(VuxFileLock_NT(adv.handle(), vuxFileLockIO, false), vuxOk);
  EXPECT_EQ(read.get(), vuxOk);

  // One that goes ahead does not wait for a call that waits for it.
  reader.Close();
  VuxFileLock(adv.handle(), vuxFileLockIO, true);
  read = Blocked(VuxFileBufRead_NT, 0, &status, adv.handle());
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, adv.handle()), vuxOk);
  EXPECT_EQ(read.get(), vuxOk);

  WriteSmallFile();
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, TestFile(path, vuxOpenModeRead).handle()), vuxErrReadOnly);
  const TestFile plain(path);
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, plain.handle()), vuxErrAdvConflict);
  EXPECT_EQ(VuxAdvFileClose_NT(false, 0, plain.handle()), vuxOk);

  const TestFile withoutAdvStorage(path, vuxOpenModeReadWrite, vuxOpenFlagAdv);
  VuxFileLock(withoutAdvStorage.handle(), vuxFileLockIO, true);
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, withoutAdvStorage.handle()), vuxErrAdvConflict);
  EXPECT_EQ(VuxFileLock_NT(withoutAdvStorage.handle(), vuxFileLockIO, false), vuxOk);
}

// A logger may hold its file open for months while a reader comes and goes beside it.
TEST_F(Locks, HandlesThatComeAndGoBesideAnOpenOneLeaveNothingBehind) {
  const TestFile logger(path);
  const auto openAndClose = [&](int32_t times) {
    for (int32_t i = 0; i < times; ++i) TestFile(path).Close();
  };
  openAndClose(100);  // until the heap has what a handle needs
  const int64_t before = GetAllocatedBytes();
  constexpr int32_t kTimes = 10'000;
  openAndClose(kTimes);
  EXPECT_LT(GetAllocatedBytes() - before, kTimes) << "bytes kept for each closed handle";
}

// A logger may also start a new file every hour, for years.
TEST_F(Locks, EachNewFileGivesBackItsCallLockWhenItCloses) {
  if (GetAllocatedBytes() == 0) GTEST_SKIP() << "the heap cannot be seen";
  const TempDir folder(GetFastFolder());
  const auto startFiles = [&](int32_t first, int32_t count) {
    for (int32_t hour = first; hour < first + count; ++hour) {
      TestFile(folder / ("hour " + std::to_string(hour))).Close();
    }
  };
  startFiles(0, 100);  // until the heap has what a file needs
  const int64_t before = GetAllocatedBytes();
  constexpr int32_t kFiles = 1'000;
  startFiles(100, kFiles);
  EXPECT_LT(GetAllocatedBytes() - before, kFiles) << "bytes kept for each closed file";
}

TEST_F(Locks, CallsThatRaceWithACloseEndInABadHandle) {
  for (int round = 0; round < 50; ++round) {
    TestFile file(path);
    const auto callUntilClosed = [handle = file.handle()] {
      int32_t code = vuxOk;
      while (code == vuxOk) code = VuxFileBufErrorSet_NT(1, handle);
      return code;
    };
    Call first = std::async(std::launch::async, callUntilClosed);
    Call second = std::async(std::launch::async, callUntilClosed);
    TestFile(path).Close();
    file.Close();
    EXPECT_EQ(first.get(), vuxErrBadHandle);
    EXPECT_EQ(second.get(), vuxErrBadHandle);
  }
}

}  // namespace
}  // namespace vuxo::test
