// Many threads in the library at once, with the error log on. `./dev check` runs this under
// ThreadSanitizer. For a longer run:
//
//   VUXO_SEED=1000 VUXO_RUNS=2000 build/threads/tests/threads_test
#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <numeric>
#include <thread>

#include "source/foundation/error_log.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/random.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

using ::testing::AnyOf;

// Every thread's random choices derive from this seed. It repeats those choices, but not the order
// in which the system runs the threads.
const uint64_t kSeed = GetSetting("VUXO_SEED", 1);
const auto kRoundCnt = static_cast<uint32_t>(GetSetting("VUXO_RUNS", 30));

// Varies the order of events, and keeps one thread from having a lock all the time.
void Pause(Random& random, uint32_t maxMicroseconds) {
  // Sleeps from 0 to one less than the maximum, which must not be 0, since Below divides by it.
  std::this_thread::sleep_for(std::chrono::microseconds(random.Below(maxMicroseconds)));
}

// How far a thread has come. It orders nothing, since that would hide races from the sanitizer.
class Counter {
 public:
  // Being atomic, the count itself is no race, but a thread that reads it gets no promise about
  // other memory.
  uint32_t get() const { return m_value.load(std::memory_order_relaxed); }
  void Add(uint32_t count) { m_value.fetch_add(count, std::memory_order_relaxed); }

 private:
  std::atomic<uint32_t> m_value{0};
};

// Workers run once. Watchers run again and again, until every worker is done.
class Crew {
 public:
  using Task = std::function<void(Random&)>;

  void AddWorker(Task task) { m_workers.push_back(std::move(task)); }
  void AddWatcher(Task task) { m_watchers.push_back(std::move(task)); }

  // Works once for a crew, since the joined threads and the count of finished workers stay. Add
  // all tasks before: the threads refer to the elements of the two vectors, which must not move.
  void Run() {
    for (const Task& task : m_watchers) {
      Start([&](Random& random) {
        // A watcher runs at least once, even when the workers are already done. A failure anywhere
        // in the test stops it early.
        do {
          task(random);
          Pause(random, 200);
        } while (m_done.get() < m_workers.size() && !testing::Test::HasFailure());
      });
    }
    for (const Task& task : m_workers) {
      Start([&](Random& random) {
        // The code is checked here and not just in Start, so that a worker which fails is still
        // counted as done. Otherwise the watchers would wait for it.
        EXPECT_EQ(CodeOf([&] { task(random); }), vuxOk);
        m_done.Add(1);
      });
    }
    // Tasks may refer to locals of the test, so no thread may outlive this call.
    for (std::thread& thread : m_threads) thread.join();
  }

 private:
  void Start(Task task) {
    // The thread gets its own copy of the task, and a generator of its own, as Random has no lock.
    // Seed 1 gives the threads 100, 101, 102 and so on, so neighbouring seeds share no stream
    // below a hundred threads.
    m_threads.emplace_back([task, seed = kSeed * 100 + m_threads.size()] {
      Random random(seed);
      EXPECT_EQ(CodeOf([&] { task(random); }), vuxOk);
    });
  }

  std::vector<Task> m_workers;
  std::vector<Task> m_watchers;
  std::vector<std::thread> m_threads;
  Counter m_done;
};

// A group with one writer, whose two channels count 0, 1, 2... in numbers and in text.
class Recording {
 public:
  explicit Recording(const std::string& group)
      : m_numbers("/'" + group + "'/'numbers'"), m_texts("/'" + group + "'/'texts'") {}

  // Continues from what was flushed: after 5 values, a batch of 3 is 5, 6, 7. Reading the count
  // and adding to it are separate steps, hence the single writer.
  void Extend(TestFile& file, Random& random) {
    const std::vector<uint32_t> numbers = Count(m_flushed.get(), 1 + random.Below(4));
    file.Append(m_numbers, numbers);
    file.Append(m_texts, AsTexts(numbers));
    if (random.OneIn(4)) file.SetProp(m_numbers, "last", numbers.back());
    // The pending mode is listed twice to be picked about two times in three.
    file.Flush(random.Pick({vuxFlushPending, vuxFlushPending, vuxFlushFinish}));
    // Counted only once the flush has returned. If it raises, the count stays, and the next call
    // writes the same numbers again.
    m_flushed.Add(static_cast<uint32_t>(numbers.size()));
  }

  // While the writer is at work, there may be more than it has told.
  void ExpectNothingLost(TestFile& file) const {
    // Must be read before the file. A count taken afterwards could include values that were
    // flushed after the read, and they would seem lost.
    const uint32_t flushed = m_flushed.get();
    if (flushed == 0) return;
    const std::vector<uint32_t> numbers = file.Read<uint32_t>(m_numbers);
    // With 5 flushed, reading 7 values must give 0 to 6, while reading 3 is compared with 0 to 4
    // and fails.
    EXPECT_EQ(numbers, Count(0, std::max<size_t>(numbers.size(), flushed)));
    EXPECT_EQ(file.Read<std::string>(m_texts, 0, flushed), AsTexts(Count(0, flushed)));
  }

  // Demands the exact count, so the writer must have finished.
  void ExpectComplete(const std::string& path) const {
    TestFile file(path, vuxOpenModeRead);
    EXPECT_EQ(file.Read<uint32_t>(m_numbers), Count(0, m_flushed.get()));
    EXPECT_EQ(file.Read<std::string>(m_texts), AsTexts(Count(0, m_flushed.get())));
    ExpectSameAsFreshOpen(file);
  }

 private:
  static std::vector<uint32_t> Count(uint32_t first, size_t count) {
    std::vector<uint32_t> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
  }
  static std::vector<std::string> AsTexts(const std::vector<uint32_t>& numbers) {
    std::vector<std::string> texts;
    for (const uint32_t number : numbers) texts.push_back(std::to_string(number));
    return texts;
  }

  const std::string m_numbers;
  const std::string m_texts;
  Counter m_flushed;
};

class Threads : public ::testing::Test {
 protected:
  // The members are ready by now: the folder exists, and the usual logger has been copied before
  // it is replaced here.
  Threads() {
    WriteWholeFile(m_dir / "qyvuxo.ini",
                   "[VUXO_LOG]\nQY_VUXO_LOG=True\nQY_VUXO_LOG_PATH=" + m_dir.path());
    gVuxLogger() = vuxLogger(m_dir / "");
  }
  // Runs after the locals of the test are gone, so a handle that is still open was leaked. The
  // check for failures comes last to print the seed for a leak too. The folder is removed only
  // after this body, when the logger no longer uses it.
  ~Threads() override {
    gVuxLogger() = m_usualLogger;
    EXPECT_EQ(ValueFrom(VuxOpenFilesGetCnt), 0U);
    EXPECT_FALSE(HasFailure()) << "with VUXO_SEED=" << kSeed << " VUXO_RUNS=" << kRoundCnt;
  }

  // The recording is held by reference and must outlive the run; the path is copied.
  void AddWriter(Recording& recording, const std::string& path) {
    m_crew.AddWorker([&recording, path](Random& random) {
      std::optional<TestFile> file;
      for (uint32_t round = 0; round < kRoundCnt; ++round) {
        if (!file) file.emplace(path);
        recording.Extend(*file, random);
        // Closes the file in about one round of three, and the next round opens it again. Opening
        // and closing thus mix with the flushes of other threads.
        if (random.OneIn(3)) file.reset();
        Pause(random, 500);
      }
    });
  }

  // A deadlock ends the program.
  const Watchdog m_watchdog{"the end of the test", std::chrono::seconds(10 + kRoundCnt / 10)};
  const TempDir m_dir{GetFastFolder()};
  const std::string m_path = m_dir / "run.vuxo";
  const vuxLogger m_usualLogger = gVuxLogger();
  Crew m_crew;
};

TEST_F(Threads, WritersAndReadersComeAndGoOnSharedAndSeparateFiles) {
  // Three writers share one file, each with its own group, and the fourth has a file to itself.
  const std::array paths{m_path, m_path, m_path, m_dir / "other.vuxo"};
  std::array recordings{Recording("a"), Recording("b"), Recording("c"), Recording("d")};
  for (size_t i = 0; i < paths.size(); ++i) {
    // Gives each file its first values before any thread starts, so that readers, which open
    // without creating, find it there.
    TestFile first(paths[i]);
    Random random(kSeed);
    recordings[i].Extend(first, random);
    AddWriter(recordings[i], paths[i]);
  }
  const auto readOne = [&](Random& random) {
    const size_t i = random.Below(paths.size());
    TestFile file(paths[i], vuxOpenModeRead);
    recordings[i].ExpectNothingLost(file);
    // This thread's own handle is open, so the count is at least 1, whatever the others do.
    EXPECT_GE(ValueFrom(VuxOpenFilesGetCnt), 1U);
  };
  m_crew.AddWatcher(readOne);
  m_crew.AddWatcher(readOne);
  m_crew.Run();
  for (size_t i = 0; i < paths.size(); ++i) recordings[i].ExpectComplete(paths[i]);
}

// Whatever such calls have in common is the library's own: scalers, text converters, the log.
TEST_F(Threads, CallsOnSeparateFilesShareNothingUnguarded) {
  const std::array names{"a", "b", "c"};
  for (const char* name : names) {
    m_crew.AddWorker([path = m_dir / name](Random&) {
      for (uint32_t round = 0; round < kRoundCnt; ++round) {
        uint32_t handle = vuxNoId;
        VuxFileOpenInMemA(path.c_str(), false, nullptr, 0, &handle);
        TestFile file(handle);
        const uint32_t id = file.Obj("/'g'/'c'");
        int32_t scale = 0;
        VuxPropSetA("unit", vuxTypeString, "µV", handle, id);
        // The scale doubles the raw value and adds the round: 21 in round 3 reads as 45. A scaler
        // mixed up with another thread's round would show in the sum.
        VuxScaleCreateLinear(vuxScaleInputRaw, handle, id, &scale, 2.0, round);
        file.Append<int16_t>("/'g'/'c'", {21});
        // The channel already holds 16-bit values, so this call must fail. It is the one failure
        // of the round, and leaves the one log record that is counted below.
        EXPECT_EQ(VuxObjRawSet_NT(vuxTypeI32, &scale, 1, handle, id), vuxErrTypeMismatch);
        file.Flush();
        EXPECT_EQ(file.Read<double>("/'g'/'c'"), std::vector{42.0 + round});
        VuxFileInMemDumpToDiskA(handle, (path + ".dump").c_str(), true);
      }
    });
  }
  m_crew.Run();

  std::istringstream log(ReadWholeFile(m_dir / "vuxo.log"));
  size_t recordCnt = 0;
  for (std::string line, previous; std::getline(log, line); previous = line) {
    // A record counts only if its "Date: " line is directly followed by its "TaskID:" line.
    // Records that threads wrote into each other would break such pairs and lower the count. With
    // 30 rounds, 3 workers must leave 90.
    recordCnt += previous.rfind("Date: ", 0) == 0 && line.rfind("TaskID:", 0) == 0;
  }
  EXPECT_EQ(recordCnt, names.size() * kRoundCnt);
}

// The recording lasts over all rounds on one file, which is what reveals a wrong result. If 5 and
// 6 were written although the flush failed, the next round would write them again and the final
// check would find them twice. If a flush succeeded without writing, there would be a gap.
TEST_F(Threads, AFlushThatRacesWithACloseIsWrittenExactlyIfItSucceeds) {
  Recording recording("a");
  Random delays(kSeed);
  for (uint32_t round = 0; round < kRoundCnt && !HasFailure(); ++round) {
    TestFile file(m_path);
    recording.Extend(file, delays);
    Crew crew;
    // Repeats a task until it fails, which must be because the handle was closed and for no other
    // reason. The task is copied into the worker, as the argument is gone by the time the crew
    // runs.
    const auto untilClosed = [&](const Crew::Task& task) {
      crew.AddWorker([task](Random& random) {
        int32_t code = vuxOk;
        while (code == vuxOk) {
          code = CodeOf([&] { task(random); });
          Pause(random, 100);
        }
        EXPECT_EQ(code, vuxErrBadHandle);
      });
    };
    // The only worker that extends the recording. The call above ended before the crew started, so
    // there is still one writer at a time.
    untilClosed([&](Random& random) { recording.Extend(file, random); });
    untilClosed([&](Random&) { EXPECT_EQ(file.path(), m_path); });
    // It waits for itself the second time.
    untilClosed([&](Random&) { VuxFileLock(file.handle(), vuxFileLockUserA, true); });
    // A second handle on the same file comes and goes, so the close below may or may not be the
    // last one for that file.
    crew.AddWorker([&](Random&) { TestFile(m_path, vuxOpenModeRead).Close(); });

    Counter closeCnt;
    for (int closer = 0; closer < 2; ++closer) {
      // The delay, 0 to 399 microseconds, is drawn here on the test's thread, because the
      // generator is not guarded.
      crew.AddWorker([&, delay = std::chrono::microseconds(delays.Below(400))](Random&) {
        std::this_thread::sleep_for(delay);
        const int32_t code = VuxFileClose_NT(file.handle());
        EXPECT_THAT(code, AnyOf(vuxOk, vuxErrBadHandle));
        closeCnt.Add(code == vuxOk);
      });
    }
    crew.Run();
    // Of two closes of one handle, exactly one may succeed; the other must find the handle bad.
    EXPECT_EQ(closeCnt.get(), 1U);
  }
  recording.ExpectComplete(m_path);
}

TEST_F(Threads, AUserLockAdmitsOneHandleAtATime) {
  constexpr uint32_t kWorkerCnt = 3;
  TestFile keeper(m_path);
  keeper.SetProp("/", "turns", uint32_t{0});
  keeper.Flush();
  for (uint32_t worker = 0; worker < kWorkerCnt; ++worker) {
    m_crew.AddWorker([&](Random& random) {
      for (uint32_t round = 0; round < kRoundCnt; ++round) {
        TestFile file(m_path);
        VuxFileLock(file.handle(), vuxFileLockUserB, true);
        // Reads, adds and writes in separate calls. Without the lock, two workers could both read
        // 7 and both write 8, and a turn would be missing from the total.
        file.SetProp("/", "turns", file.Prop<uint32_t>("/", "turns") + 1);
        // Must come before the lock is given up, or the next holder would read the old number.
        file.Flush();
        if (random.OneIn(2)) VuxFileLock(file.handle(), vuxFileLockUserB, false);  // or by closing
      }
    });
  }
  m_crew.Run();
  // The keeper was open all along, so this also shows that a handle sees what others have flushed.
  EXPECT_EQ(keeper.Prop<uint32_t>("/", "turns"), kWorkerCnt * kRoundCnt);
}

TEST_F(Threads, TheIOLockHoldsTheFileStill) {
  Recording recording("a");
  AddWriter(recording, m_path);
  m_crew.AddWatcher([&](Random& random) {
    const TestFile file(m_path);
    VuxFileLock(file.handle(), vuxFileLockIO, true);
    const std::string bytes = ReadWholeFile(m_path);
    // Leaves the writer time to try a flush while the lock is held.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    // Compares inside EXPECT_TRUE so that a failure does not print the whole file twice.
    EXPECT_TRUE(ReadWholeFile(m_path) == bytes);
    if (random.OneIn(2)) VuxFileLock(file.handle(), vuxFileLockIO, false);  // or by closing
  });
  m_crew.Run();
  recording.ExpectComplete(m_path);
}

TEST_F(Threads, RewritesTakeTurnsWithAWriterAndTellTheirProgress) {
  Recording recording("a");
  const auto defragment = [&] {
    return VuxFileDefragmentU_NT(m_path.c_str(), (m_dir / "temp").c_str());
  };
  {
    // The block closes this handle, as an open file cannot be rewritten.
    TestFile first(m_path);
    Random random(kSeed);
    recording.Extend(first, random);
  }
  VuxFileSetDefragmentProgressSwitch(true);
  AddWriter(recording, m_path);
  m_crew.AddWorker([&](Random& random) {
    for (uint32_t rewriteCnt = 0; rewriteCnt < kRoundCnt;) {
      const int32_t code = defragment();
      // Any other code leaves the task at once, since a rewrite that keeps failing would never
      // bring the loop to its end.
      ASSERT_THAT(code, AnyOf(vuxOk, vuxErrAlreadyOpen));
      // Only rewrites that succeed count. Attempts that find the file open are repeated, at the
      // latest until the writer has finished and closed it.
      rewriteCnt += code == vuxOk;
      Pause(random, 400);
    }
  });
  m_crew.AddWatcher([&](Random&) {
    // Starts outside the valid range, so a call that leaves it unset fails the check.
    double progress = -1;
    VuxFileGetDefragmentProgress(m_path.c_str(), &progress);
    EXPECT_TRUE(progress >= 0 && progress <= 1) << progress;
  });
  m_crew.Run();
  // The switch is not tied to a handle, so it is turned off again for the tests that follow.
  VuxFileSetDefragmentProgressSwitch(false);
  recording.ExpectComplete(m_path);
}

}  // namespace
}  // namespace vuxo::test
