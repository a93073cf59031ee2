// VuxFileLock, the call lock, and closing while others wait.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "tests/api/api_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/heap.h"

namespace vuxo::test {
namespace {

using Locks = ApiTest;
using Call = Background<int32_t>;

// Starts a call on another thread, and expects that it has to wait.
template <typename Function, typename... Args>
Call Blocked(Function function, Args... args) {
  Call call([=] { return function(args...); });
  EXPECT_TRUE(call.IsWaiting()) << "the call did not wait";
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
  EXPECT_EQ(waiter.Get(), vuxOk);
}

TEST_F(Locks, ClosingEndsTheWaitsOfItsOwnHandle) {
  TestFile a(path), b(path);
  VuxFileLock(a.handle(), vuxFileLockUserA, true);
  Call throughB = Blocked(VuxFileLock_NT, b.handle(), vuxFileLockUserA, true);
  Call throughA = Blocked(VuxFileLock_NT, a.handle(), vuxFileLockUserA, true);
  b.Close();
  EXPECT_EQ(throughB.Get(), vuxErrBadHandle);
  a.Close();  // and the file with it
  EXPECT_EQ(throughA.Get(), vuxErrBadHandle);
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
  EXPECT_EQ(flush.Get(), vuxOk);
  EXPECT_EQ(close.Get(), vuxOk);
  EXPECT_EQ(late.Get(), vuxErrBadHandle);
}

TEST_F(Locks, ClosingTheHolderLetsAFlushGoOn) {
  TestFile holder(path), writer(path);
  writer.Append<int32_t>(kChannel, {1});
  VuxFileLock(holder.handle(), vuxFileLockIOAlias, true);
  Call flush = Blocked(VuxFileBufFlush_NT, vuxFlushPending, writer.handle());
  Call sameFile = Blocked(VuxFileBufDump_NT, holder.handle());
  EXPECT_EQ(VuxFileBufClear_NT(TestFile(dir / "other").handle()), vuxOk);

  holder.Close();
  EXPECT_EQ(flush.Get(), vuxOk);
  EXPECT_EQ(sameFile.Get(), vuxOk);
  EXPECT_THAT(writer.Read<int32_t>(kChannel), ElementsAre(1));
}

TEST_F(Locks, ARefusedTruncationLeavesTheHandleItsLock) {
  const TestFile adv(path, vuxOpenModeReplace, kAdvFlags);
  TestFile reader(path, vuxOpenModeRead, vuxOpenFlagAdvHandle);
  uint32_t status = 0;
  VuxFileLock(adv.handle(), vuxFileLockIO, true);
  Call read = Blocked(VuxFileBufRead_NT, 0u, &status, reader.handle());
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, adv.handle()), vuxErrTruncateShared);
  EXPECT_EQ(VuxFileLock_NT(adv.handle(), vuxFileLockIO, false), vuxOk);
  EXPECT_EQ(read.Get(), vuxOk);

  // One that goes ahead does not wait for a call that waits for it.
  reader.Close();
  VuxFileLock(adv.handle(), vuxFileLockIO, true);
  Call ownRead = Blocked(VuxFileBufRead_NT, 0u, &status, adv.handle());
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, adv.handle()), vuxOk);
  EXPECT_EQ(ownRead.Get(), vuxOk);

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

// What a read delivers, as text, or the code of its failure.
using ValueRead = std::function<std::string(uint32_t handle, uint32_t id)>;

std::string DescribeNumbers(int32_t code, const int32_t* values, uint32_t count) {
  if (code != vuxOk) return "error " + std::to_string(code);
  std::string text;
  for (uint32_t i = 0; i < count; ++i) text += " " + std::to_string(values[i]);
  return text;
}

// Through an export like VuxObjRawGet_NT, with `fromFile` and whatever further flags it takes.
template <typename Get, typename... Flags>
ValueRead NumbersBy(Get get, Flags... flags) {
  return [=](uint32_t handle, uint32_t id) {
    int32_t values[4] = {};
    uint32_t count = 4;
    const int32_t code = get(values, 0, &count, handle, id, true, flags...);
    return DescribeNumbers(code, values, count);
  };
}

// Through an export like VuxObjRawGetStringU_NT.
template <typename Get>
ValueRead TextsBy(Get get) {
  return [get](uint32_t handle, uint32_t id) {
    char** values = nullptr;
    uint32_t* lengths = nullptr;
    uint32_t count = 4;
    const int32_t code = get(&values, &lengths, 0, &count, handle, id, true);
    if (code != vuxOk) return "error " + std::to_string(code);
    std::string text;
    for (const std::string& value : TakeTexts(values, lengths, count)) text += " " + value;
    return text;
  };
}

// An application holds the file still with the I/O lock, say to copy it, and every read of the
// file's values through another handle waits for it.
TEST_F(Locks, TheIOLockHoldsUpEveryReadOfValues) {
  constexpr const char* kTexts = "/'h'/'t'";
  {
    TestFile writer(path);
    writer.Append<int32_t>(kChannel, {1, 2, 3});
    writer.Append<std::string>(kTexts, {"ab", "c"});
    writer.Flush();
  }
  const ValueRead readAllChannels = [](uint32_t handle, uint32_t) {
    int32_t values[3] = {};
    void* const destinations[] = {values};
    return DescribeNumbers(VuxFileBufReadMulti_NT(destinations, 0, 3, handle), values, 3);
  };
  const struct {
    const char* name;
    const char* objPath;
    ValueRead read;
  } cases[] = {
      {"VuxObjRawGet", kChannel, NumbersBy(VuxObjRawGet_NT)},
      {"VuxObjRawGet64", kChannel, NumbersBy(VuxObjRawGet64_NT)},
      {"VuxObjRawGetIM", kChannel, NumbersBy(VuxObjRawGetIM_NT, true)},
      {"VuxObjRawGetIM64", kChannel, NumbersBy(VuxObjRawGetIM64_NT, true)},
      {"VuxFileBufReadMulti", kChannel, readAllChannels},
      {"VuxObjRawGetStringU", kTexts, TextsBy(VuxObjRawGetStringU_NT)},
      {"VuxObjRawGetStringA", kTexts, TextsBy(VuxObjRawGetStringA_NT)},
      {"VuxObjRawGetString64U", kTexts, TextsBy(VuxObjRawGetString64U_NT)},
      {"VuxObjRawGetString64A", kTexts, TextsBy(VuxObjRawGetString64A_NT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TestFile holder(path);
    TestFile reader(path);
    VuxFileBufFilterAddU(c.objPath, vuxFilterExactPath, reader.handle());
    const uint32_t id = reader.Load(c.objPath);
    VuxFileLock(holder.handle(), vuxFileLockIO, true);
    Background<std::string> read([&] { return c.read(reader.handle(), id); });
    EXPECT_TRUE(read.IsWaiting()) << "the read did not wait for the I/O lock";
    VuxFileLock(holder.handle(), vuxFileLockIO, false);
    EXPECT_EQ(read.Get("the read after the I/O lock was released"),
              c.objPath == kChannel ? " 1 2 3" : " ab c");
  }
}

// A copier asks for the I/O lock while a viewer reads the file or a logger writes it through
// another handle, and gets it once they leave the file alone, however often they took the lock and
// gave it back while it waited.
TEST_F(Locks, TheIOLockComesOnceTheCallsBesideItPause) {
  constexpr uint32_t kValueCnt = 1 << 16;  // so that each call holds the lock for a while
  const std::vector<int32_t> values(kValueCnt, 7);
  std::vector<int32_t> read(kValueCnt);
  {
    TestFile writer(path);
    writer.Append<int32_t>(kChannel, values);
    writer.Flush();
  }
  const struct {
    const char* name;
    std::function<int32_t(TestFile& file, uint32_t id)> call;
  } calls[] = {
      {"reads",
       [&](TestFile& file, uint32_t id) {
         uint32_t count = kValueCnt;
         return VuxObjRawGet_NT(read.data(), 0, &count, file.handle(), id, true);
       }},
      {"flushes",
       [&](TestFile& file, uint32_t) {
         return CodeOf([&] {
           file.Append<int32_t>(kChannel, values);
           file.Flush();
         });
       }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    const TestFile copier(path);
    TestFile other(path);
    const uint32_t id = other.Load(kChannel);
    for (int round = 0; round < 30 && !HasFailure(); ++round) {
      // The calls beside begin while the copier holds the lock, and so they go on as it asks again.
      VuxFileLock(copier.handle(), vuxFileLockIO, true);
      std::atomic<bool> goesOn{true}, hasBegun{false};
      std::atomic<uint32_t> callCnt{0};
      Call beside([&] {
        hasBegun = true;
        int32_t code = vuxOk;
        for (; code == vuxOk && goesOn; ++callCnt) code = c.call(other, id);
        return code;
      });
      WaitUntil("the calls beside the copier", [&] { return hasBegun.load(); });
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // for the first to wait
      VuxFileLock(copier.handle(), vuxFileLockIO, false);
      Call lock([&] { return VuxFileLock_NT(copier.handle(), vuxFileLockIO, true); });
      WaitUntil("calls while the copier waits", [&] { return lock.IsDone() || callCnt > 3; });
      goesOn = false;
      EXPECT_EQ(lock.Get("the I/O lock once the calls beside it paused"), vuxOk);
      VuxFileLock(copier.handle(), vuxFileLockIO, false);
      EXPECT_EQ(beside.Get(), vuxOk);
    }
  }
}

// A logger may hold its file open for months while a reader comes and goes beside it.
TEST_F(Locks, HandlesThatComeAndGoBesideAnOpenOneLeaveNothingBehind) {
  if (GetAllocatedBytes() == 0) GTEST_SKIP() << "the heap cannot be seen";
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
    Call first(callUntilClosed);
    Call second(callUntilClosed);
    TestFile(path).Close();
    file.Close();
    EXPECT_EQ(first.Get(), vuxErrBadHandle);
    EXPECT_EQ(second.Get(), vuxErrBadHandle);
  }
}

}  // namespace
}  // namespace vuxo::test
