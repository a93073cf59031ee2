/*
 * Checks the error log: which settings switch it on, what a record contains, and that logging
 * never gets in the way of the error being raised. The fixture writes a configuration into a
 * temporary folder and puts a logger made from it in place of the process-wide one. Tests then
 * raise errors through RaiseRead and RaiseWrite, catch them with CodeOf, and split the log file
 * back into records. The last part raises errors while static objects are being built and
 * destroyed.
 */
#include "source/foundation/error_log.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include "platform/task.h"
#include "source/foundation/errors.h"
#include "source/foundation/text.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/error_code.h"
#include "tests/support/pipe.h"
#include "tests/support/short_memory.h"
#include "tests/support/temp_dir.h"

namespace vuxo {
namespace {

using namespace test;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

constexpr char kLogOn[] = "[VUXO_LOG]\nQY_VUXO_LOG=True\n";

constexpr char kRecordHead[] =
    "Date: [0-9]{4}\\.[0-9]{2}\\.[0-9]{2} Time:\t[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{3}\n"
    "TaskID:[0-9]+\n"
    "vuxo\\.out base address: *0x[0-9a-f]+\n";
// A frame has two addresses, and the tests look for the start of a function in the second.
constexpr char kFrame[] = "( *0x[0-9a-f]+: *0x[0-9a-f]+\n)";

template <typename T>
std::string Address(T* pointer) {
  std::ostringstream text;
  // The line end keeps an address from matching the beginning of a longer one.
  text << reinterpret_cast<void*>(pointer) << '\n';
  return text.str();
}

// Separate functions, so that each thread can be recognised by a frame of its own.
void RaiseRead() { ThrowVuxError(vuxErrRead); }
void RaiseWrite() { ThrowVuxError(vuxErrWrite); }

class ErrorLog : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the usual logger is back before the
  // temporary folder goes.
  ~ErrorLog() override { gVuxLogger() = m_usualLogger; }

  vuxLogger Configured(const std::string& settings) const {
    WriteWholeFile(m_dir / "qyvuxo.ini", settings);
    return vuxLogger(m_dir / "");
  }
  void LogTo(const std::string& folder) const {
    gVuxLogger() = Configured(kLogOn + ("QY_VUXO_LOG_PATH=" + folder));
  }

  std::vector<std::string> Records() const {
    const std::string log = ReadWholeFile(m_dir / "vuxo.log");
    std::vector<std::string> records;
    for (size_t start = 0; start < log.size(); start += records.back().size()) {
      // Each record starts with Date, and the search begins one character later to find the next.
      // After the last record find returns npos, and substr then stops at the end of the log.
      records.push_back(log.substr(start, log.find("Date", start + 1) - start));
    }
    return records;
  }

  const TempDir m_dir;
  const vuxLogger m_usualLogger = gVuxLogger();
};

TEST_F(ErrorLog, TheConfigurationNamesTheFileOrLeavesTheLogOff) {
  // An empty path means that the log is off. Section and key must match to the letter, without
  // spaces, and the first line for a key decides: true followed by True leaves the log off.
  // Another section heading does not end the search, and a slash is put between folder and file
  // name even if the folder ends in one.
  const std::string on = kLogOn;
  // The path that is too long has PATH_MAX - 9 characters plus the 9 of /vuxo.log, which leaves no
  // room for the closing zero.
  const std::string longFolder = "/" + std::string(300, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {on, "/c/tmp/vuxo.log"},
      {"[VUXO_LOG]\r\n[OTHER]\r\n\r\nQY_VUXO_LOG=True", "/c/tmp/vuxo.log"},
      {"[VUXO_LOG]\nQY_VUXO_LOG_PATH=/a=b/\r\nQY_VUXO_LOG=True\n", "/a=b//vuxo.log"},
      {on + "QY_VUXO_LOG_PATH=" + longFolder, longFolder + "/vuxo.log"},
      {on + "QY_VUXO_LOG_PATH=" + std::string(PATH_MAX - 9, 'x'), ""},
      {"QY_VUXO_LOG=True\n[VUXO_LOG]\n", ""},
      {" " + on, ""},
      {"[VUXO_LOG] \nQY_VUXO_LOG=True\n", ""},
      {"[VUXO_LOG];off\nQY_VUXO_LOG=True\n", ""},
      {"[VUXO_LOG]\nQY_VUXO_LOG = True\n", ""},
      {"[VUXO_LOG]\nQY_VUXO_LOG=True \n", ""},
      {"[VUXO_LOG]\nQY_VUXO_LOG=true\nQY_VUXO_LOG=True\n", ""},
      {"[VUXO_LOG]\n;QY_VUXO_LOG=True\n", ""},
      {"[VUXO_LOG]\n" + std::string(255, ';') + "QY_VUXO_LOG=True\n", ""}};
  for (const auto& [settings, path] : cases) {
    EXPECT_EQ(Configured(settings).logPath(), path) << settings;
  }
  EXPECT_FALSE(vuxLogger(m_dir / "missing/").isEnabled());
}

TEST_F(ErrorLog, TwoThreadsGetWholeRecordsWithTheirOwnFrames) {
  constexpr int kRaises = 20;
  LogTo(m_dir.path());
  // The thread notes its own task line first, which later tells whose record is whose; the main
  // thread reads the line only after the join.
  const auto raiseOften = [](void (*raise)(), std::string* taskLine) {
    *taskLine = "TaskID:" + std::to_string(platform::taskIdSelf()) + "\n";
    for (int i = 0; i < kRaises; ++i) CodeOf(raise);
  };
  std::string readerLine, writerLine;
  // Ends the wait if the two threads block each other.
  const test::Watchdog watchdog("the end of both threads' raises", test::kPatience);
  std::thread reader(raiseOften, RaiseRead, &readerLine);
  raiseOften(RaiseWrite, &writerLine);
  reader.join();

  Dl_info module{};
  // Finds the module that holds the test code, whose base address each record must name.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(RaiseRead), &module), 0);
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), 2u * kRaises);
  for (const std::string& record : records) {
    const bool isReaders = record.find(readerLine) != std::string::npos;
    const std::string own = Address(isReaders ? RaiseRead : RaiseWrite);
    // The pattern has to match the whole record, so lines of two threads mixed together would
    // fail, as would a record without frames.
    EXPECT_THAT(record, MatchesRegex(std::string(kRecordHead) + kFrame + "+"));
    EXPECT_THAT(record, HasSubstr(isReaders ? readerLine : writerLine));
    EXPECT_THAT(record, HasSubstr(Address(module.dli_fbase)));
    EXPECT_THAT(record, HasSubstr(own));
    EXPECT_THAT(record, Not(HasSubstr(Address(isReaders ? RaiseWrite : RaiseRead))));
    EXPECT_LT(record.find(Address(ThrowVuxError)), record.find(own)) << "innermost first";
  }
}

TEST_F(ErrorLog, TakesNoLockWhenOffOrPassedBy) {
  // Held to the end of the test, so a raise that reached for this lock would find it taken. The
  // first raise has the log switched off; the second has it on but goes through ThrowUnlogged.
  const std::lock_guard held(gGlobalVariableLock_LogFile);
  gVuxLogger() = Configured("");
  EXPECT_EQ(CodeOf(RaiseRead), vuxErrRead);
  LogTo(m_dir.path());
  EXPECT_EQ(CodeOf([] { ThrowUnlogged(vuxErrDamaged); }), vuxErrDamaged);
  EXPECT_TRUE(Records().empty());
}

TEST_F(ErrorLog, AFileThatCannotBeOpenedChangesNothing) {
  LogTo(m_dir / "missing");
  // Opening a file in a missing folder sets errno to something else, so finding EACCES again shows
  // that the logger put it back.
  errno = EACCES;
  EXPECT_EQ(CodeOf(RaiseRead), vuxErrRead);
  EXPECT_EQ(errno, EACCES);
}

// Neither the loading library nor a failing call may wait for the other end of a pipe.
TEST_F(ErrorLog, NeverWaitsOnAPipe) {
  const std::string settings = m_dir / "qyvuxo.ini";
  // Opening a pipe for reading normally blocks until someone opens it for writing.
  MakePipe(settings);
  EXPECT_FALSE(WaitsOnPipe(settings, [&] { EXPECT_FALSE(vuxLogger(m_dir / "").isEnabled()); }));
  // LogTo writes an ordinary file under this name next, so the pipe has to go first.
  std::filesystem::remove(settings);

  LogTo(m_dir.path());
  const std::string log = m_dir / "vuxo.log";
  MakePipe(log);
  // A record that did wait would meet a reader that leaves at once.
  const auto handler = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(WaitsOnPipe(log, [&] { EXPECT_EQ(CodeOf(RaiseRead), vuxErrRead); }));
  std::signal(SIGPIPE, handler);
  // The pipe must not have been replaced by an ordinary log file either.
  EXPECT_TRUE(IsPipe(log));
}

TEST_F(ErrorLog, RunningOutOfMemoryCostsOnlyFrames) {
  constexpr int32_t kEnoughBlocks = 20;
  LogTo(m_dir.path());
  for (int32_t blocks = 0; blocks <= kEnoughBlocks; ++blocks) {
    // Lives for one turn of the loop, so the limit is lifted before the log is read and the
    // expectations allocate memory of their own.
    const ShortMemory memory(SIZE_MAX, blocks);
    ASSERT_EQ(CodeOf(RaiseRead), vuxErrRead);
  }
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), kEnoughBlocks + 1u);
  // The star allows records with no frames at all, yet the head must be complete in every one. The
  // first record lacks the frame of RaiseRead, and the last, with 20 blocks, has it.
  EXPECT_THAT(records, ::testing::Each(MatchesRegex(std::string(kRecordHead) + kFrame + "*")));
  EXPECT_THAT(records.front(), Not(HasSubstr(Address(RaiseRead))));
  EXPECT_THAT(records.back(), HasSubstr(Address(RaiseRead)));
}

// Made before the library's own statics and destroyed after them, as an application's may be.
struct EarlyUser {
  static bool Works() { return CodeOf(RaiseRead) == vuxErrRead && Utf8ToLocal("€") == "€"; }
  ~EarlyUser() {
    // The test framework has finished by now, so only an abort can still make the run fail.
    if (!Works()) std::abort();
  }
  bool worked = Works();
};
// 101 is the earliest priority open to applications; objects without one are built later and
// destroyed sooner.
const EarlyUser gEarlyUser __attribute__((init_priority(101)));

TEST(Statics, MayUseTheLibrary) { EXPECT_TRUE(gEarlyUser.worked); }

}  // namespace
}  // namespace vuxo
