// A writer runs once while its changes to the files are recorded. Then the folder is put together
// as it was after each of them, and in the middle of each write, and opened.
#include <functional>
#include <map>
#include <optional>

#include "tests/faults/recorded_changes.h"
#include "tests/support/random.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

using Counts = std::map<int32_t, uint32_t>;  // of values, by channel number

// The data file's name in each folder here; the name with "_index" added is the file that lies
// beside it.
const std::string kDataName = "run.vuxo";
// Counts the crash points of all tests in this process and is not reset between them, so the
// recorded property is a running sum.
int gPointCnt = 0;

// One folder state to check. Both references point at locals of ForEachCrash, so a check must not
// keep them after it returns.
struct Crash {
  const Folder& folder;
  const TempDir& dir;  // which holds just that
  // A change that was cut short is not counted: stopped inside change 4 this is 4, and after its
  // last byte it is 5.
  size_t doneCnt;      // of the changes
  bool isInsideHeader;
};

// Tells whether a write to the data file that starts with the tag stopped before the end of its
// header: 28 bytes plus a length whose two low bytes are read here. With byte(0) = 16 and byte(1)
// = 1 that is 28 + 16 + 256 = 300, so a stop after 299 bytes is inside and one after 300 is not. A
// length of 65536 or more would be misjudged.
bool EndsInsideHeader(const FileChange& change, size_t size) {
  if (NameOf(change.path) != kDataName || change.bytes.rfind("VUXm", 0) != 0) return false;
  // This bit gives the byte order of the length in bytes 20 to 27, whose lowest byte comes last if
  // the file is big-endian.
  const bool isBigEndian = (change.bytes[4] & 0x40) != 0;
  const auto byte = [&](size_t i) {
    return static_cast<uint8_t>(change.bytes[isBigEndian ? 27 - i : 20 + i]);
  };
  return size < 28U + byte(0) + 256U * byte(1);
}

// VUXO_FAULT_STEP=n stops long writes after every nth byte only.
void ForEachCrash(Folder folder, const Changes& changes,
                  const std::function<void(const Crash&)>& check) {
  const auto step = static_cast<size_t>(GetSetting("VUXO_FAULT_STEP", 1));
  for (size_t i = 0; i < changes.size(); ++i) {
    // A skipped sync still takes up an index, which keeps doneCnt in line with the change counts
    // that Logger::Promise uses as keys.
    if (changes[i].kind == FileChange::kSync) continue;  // it leaves the files as they were
    // Changes other than writes happen whole or not at all, so they give a single point.
    const size_t total = changes[i].kind == FileChange::kWrite ? changes[i].bytes.size() : 1;
    for (size_t size = 0; size < total && !testing::Test::HasFailure(); ++gPointCnt) {
      // Writes of up to 8 bytes stop after every byte, whatever the setting. With a step of 1, one
      // of 2000 bytes stops after 97, 194 and so on to 1940, and then after 2000, since the
      // minimum makes the whole write the last point.
      size = std::min(total, size + (total <= 8 ? 1 : total > 1000 ? 97 * step : step));
      SCOPED_TRACE("stopped after " + std::to_string(size) + " bytes of change " +
                   std::to_string(i) + ", to " + changes[i].path);
      // The partial change goes into a copy; the running folder gets the change in full only after
      // all its points are checked.
      Folder left = folder;
      Apply(changes[i], size, left);
      // Checks append to and rewrite the files, so each point needs a folder of its own.
      const TempDir dir(GetFastFolder());
      for (const auto& [name, bytes] : left) WriteWholeFile(dir / name, bytes);
      const Crash crash{left, dir, size == total ? i + 1 : i, EndsInsideHeader(changes[i], size)};
      EXPECT_EQ(CodeOf([&] { check(crash); }), vuxOk);
    }
    Apply(changes[i], total, folder);
  }
  testing::Test::RecordProperty("pointsSoFar", gPointCnt);
}

// Value i of channel n is 1000 n + i; in channel 0 it is that number as text. A channel says its
// number in a property, since it may be renamed.
class Logger {
 public:
  Logger(const std::string& path, uint32_t flags, uint32_t version, const Changes& changes)
      : m_file(std::in_place, path, vuxOpenModeCreateNew, flags, version), m_changes(changes) {}

  TestFile& file() { return *m_file; }
  // emplace destroys the old TestFile before it opens the path again. The counts live in the
  // Logger, so the numbering goes on where it was.
  void Reopen() { m_file.emplace(m_file->path()); }

  void Append(int32_t channel, uint32_t count) {
    const std::string path = Introduce(channel);
    for (uint32_t i = 0; i < count; ++i) {
      if (channel == 0) m_file->Append<std::string>(path, {std::to_string(Next(channel))});
      if (channel != 0) m_file->Append<int32_t>(path, {Next(channel)});
    }
  }

  void Declare(int32_t channel, bool interleaved) {
    VuxObjSetIdx(vuxTypeI32, 0, 1, 2, interleaved, m_file->handle(),
                 m_file->Obj(Introduce(channel)));
  }

  // Turns channel numbers into the next values of those channels and counts them, for data that
  // does not go through Append: a first {1, 2, 1, 2} becomes {1000, 2000, 1001, 2001}.
  std::vector<int32_t> Take(std::vector<int32_t> channels) {
    for (int32_t& channel : channels) channel = Next(channel);
    return channels;
  }

  void Flush(uint32_t mode) {
    m_file->Flush(mode);
    Promise();
  }
  // From this many changes on, a crash may not lose any value counted so far. A second promise
  // without a change in between replaces the first.
  void Promise() { m_promises[m_changes.size()] = m_counts; }
  const std::map<size_t, Counts>& promises() const { return m_promises; }

 private:
  std::string Introduce(int32_t channel) {
    const std::string path = "/'g'/'" + std::to_string(channel) + "'";
    m_file->SetProp(path, "number", channel);
    return path;
  }
  // Values tell channels apart only up to 1000 for each; after that channel 1 would run into the
  // 2000 of channel 2.
  int32_t Next(int32_t channel) {
    return 1000 * channel + static_cast<int32_t>(m_counts[channel]++);
  }

  std::optional<TestFile> m_file;
  const Changes& m_changes;
  Counts m_counts;
  // The entry for 0 changes gives every crash point a promise at or before it, so std::prev in
  // ExpectEveryCrashIsSurvived has something to step back to.
  std::map<size_t, Counts> m_promises{{0, {}}};  // by the number of changes made so far
};

// Expects that each channel holds a beginning of its values.
Counts CountRightValues(const std::string& path) {
  TestFile file(path, vuxOpenModeRead);
  Counts counts;
  for (const std::string& objPath : file.Paths()) {
    // AppendLater makes this channel, and it has no number.
    if (objPath == "/'later'/'c'") continue;
    const auto channel = file.Prop<int32_t>(objPath, "number");
    std::vector<int32_t> values;
    if (channel != 0) values = file.Read<int32_t>(objPath);
    if (channel == 0) {
      for (const auto& text : file.Read<std::string>(objPath)) values.push_back(std::stoi(text));
    }
    for (const int32_t value : values) {
      // A missing end goes unnoticed here and shows in the counts, but a gap or a wrong value
      // fails at once. A channel without values gets no entry.
      EXPECT_EQ(value, 1000 * channel + static_cast<int32_t>(counts[channel]++));
    }
  }
  return counts;
}

void ExpectRefusedAndUntouched(const Crash& crash) {
  // The second mode is one that may write, so it could do damage before it refuses.
  for (const uint32_t mode : {vuxOpenModeRead, vuxOpenModeOpenOrCreate}) {
    EXPECT_NE(CodeOf([&] { TestFile(crash.dir / kDataName, mode); }), vuxOk);
  }
  for (const auto& [name, bytes] : crash.folder) EXPECT_EQ(ReadWholeFile(crash.dir / name), bytes);
}

void AppendLater(const std::string& path) {
  TestFile file(path);
  file.Append<int32_t>("/'later'/'c'", {7});
  file.Flush();
  file.Close();
}

// Reads the files as they were left before anything changes them, then tries to append, repairs,
// and appends again. The values found at first must still be there at the end, no fewer and no
// more.
void ExpectRepairable(const Crash& crash, const Counts& promised) {
  const std::string path = crash.dir / kDataName;
  Counts counts = CountRightValues(path);
  // Copied before the loop below, where counts[channel] adds a zero for a promised channel that is
  // missing; the maps would then differ for that reason alone.
  const Counts found = counts;
  // More than was promised is fine, as later values may have arrived before the crash.
  for (const auto& [channel, count] : promised) EXPECT_GE(counts[channel], count);

  const std::string withoutIndex = crash.dir / "alone.vuxo";
  // Without its index file the data must give the same values.
  WriteWholeFile(withoutIndex, crash.folder.at(kDataName));
  EXPECT_EQ(CountRightValues(withoutIndex), found);

  // An application may well try to go on without a repair.
  const int32_t code = CodeOf([&] { AppendLater(path); });
  // A refused append must leave the data file as it was, byte for byte.
  if (code != vuxOk) {
    EXPECT_EQ(code, vuxErrLastSegmentIncomplete);
    EXPECT_EQ(ReadWholeFile(path), crash.folder.at(kDataName));
  }
  VuxFileDefragmentU(path.c_str(), (crash.dir / "temp").c_str());
  AppendLater(path);
  EXPECT_EQ(CountRightValues(path), found);
  // One 7 comes from the append after the repair, and another if the first attempt went through.
  EXPECT_EQ(TestFile(path).Read<int32_t>("/'later'/'c'"),
            std::vector<int32_t>(code == vuxOk ? 2 : 1, 7));
}

void ExpectEveryCrashIsSurvived(uint32_t flags, uint32_t version,
                                const std::function<void(Logger& logger)>& log) {
  const TempDir dir(GetFastFolder());
  std::map<size_t, Counts> promises;
  const Changes changes = RecordChanges([&](const Changes& soFar) {
    // The logger ends inside the recorded call, so what its closing writes is recorded too, and
    // its promises have to be copied out first.
    Logger logger(dir / kDataName, flags, version, soFar);
    log(logger);
    promises = logger.promises();
  });
  ForEachCrash({}, changes, [&](const Crash& crash) {
    // Finds the last promise made by then: with promises at 0, 5 and 9 changes, a crash after 7 is
    // held to the one at 5.
    const Counts& promised = std::prev(promises.upper_bound(crash.doneCnt))->second;
    if (crash.isInsideHeader) return ExpectRefusedAndUntouched(crash);
    if (ReadWholeFile(crash.dir / kDataName).empty()) {
      EXPECT_TRUE(promised.empty());
    } else {
      ExpectRepairable(crash, promised);
    }
  });
}

// Channel 2 gets no values after its renaming, because Introduce would build its old path again.
void LogChannels(Logger& logger) {
  for (const uint32_t mode : {0U, 0U, 2U, 0U, 3U, 1U}) {
    logger.Append(1, 3);
    logger.Append(2, 2);
    logger.Flush(mode);
  }
  logger.Append(0, 2);
  logger.Append(1, 1);
  logger.file().SetProp("/'g'/'2'", "QY_UpdateChannelName", "renamed");
  logger.Flush(vuxFlushFinish);
  logger.Append(0, 2);
  logger.Flush(vuxFlushPending);
}

void LogAtRandom(Logger& logger, Random& random) {
  for (int flush = 0; flush < 8; ++flush) {
    logger.Append(1, 2);
    if (random.OneIn(3)) logger.Append(random.Pick({0, 2, 3}), 1 + random.Below(3));
    logger.Flush(random.Below(4));
    if (random.OneIn(3)) logger.Reopen();
  }
}

void LogRows(Logger& logger) {
  logger.Declare(1, true);
  logger.Declare(2, true);
  for (const uint32_t mode : {0U, 2U, 0U}) {
    // The rows are passed without a copy, so they must live until the flush below.
    const std::vector<int32_t> rows = logger.Take({1, 2, 1, 2, 1, 2});
    VuxSgmtRawSet(vuxTypeI32, 24, rows.data(), logger.file().handle(), false);
    logger.Flush(mode);
  }
}

// Writes metadata and raw data by separate calls, two values of a channel at a time: 1000, 1001,
// 2000, 2001, 1002 and so on. The second round has channel 3 in place of 2.
void LogAdvanced(Logger& logger) {
  for (const int32_t second : {2, 3}) {
    logger.Declare(1, false);
    logger.Declare(second, false);
    VuxAdvFlushBufedMetaData(false, logger.file().handle());
    std::string bytes;
    for (const int32_t value : logger.Take({1, 1, second, second, 1, 1, second, second})) {
      // Spells out each number in big-endian order, to match the flag of the test, with the upper
      // two bytes zero: 2000 becomes 0, 0, 0x07, 0xD0. This holds for values below 65536.
      bytes += {0, 0, static_cast<char>(value >> 8), static_cast<char>(value)};
    }
    VuxAdvWriteRawData(bytes.data(), 32, 0, logger.file().handle());
    // Nothing here goes through Logger::Flush, which would have made the promise.
    logger.Promise();
  }
}

TEST(Crashes, OfALoggerInVersion4712) {
  ExpectEveryCrashIsSurvived(0, vuxVersion4712, LogChannels);
}

TEST(Crashes, OfALoggerInBothByteOrders) {
  ExpectEveryCrashIsSurvived(0, vuxVersion4713, LogChannels);
  ExpectEveryCrashIsSurvived(vuxOpenFlagBigEndian, vuxVersion4713, LogChannels);
}

// VUXO_RUNS=n tries n of them, from VUXO_SEED on.
TEST(Crashes, OfRandomLoggersThatReopenTheirFile) {
  for (uint64_t i = 0; i < GetSetting("VUXO_RUNS", 1) && !HasFailure(); ++i) {
    // Each run has its own seed, so a failed one can be repeated alone with the seed in its trace.
    // The order of the draws below is part of what a seed means.
    const uint64_t seed = GetSetting("VUXO_SEED", 1) + i;
    SCOPED_TRACE("VUXO_SEED=" + std::to_string(seed));
    Random random(seed);
    const uint32_t flags = random.OneIn(3) ? uint32_t{vuxOpenFlagBigEndian} : 0;
    const uint32_t version = flags == 0 && random.OneIn(2) ? vuxVersion4712 : vuxVersion4713;
    ExpectEveryCrashIsSurvived(flags, version,
                               [&](Logger& logger) { LogAtRandom(logger, random); });
  }
}

TEST(Crashes, OfAnInterleavingLogger) { ExpectEveryCrashIsSurvived(0, vuxVersion4713, LogRows); }

TEST(Crashes, OfAnAdvancedLogger) {
  ExpectEveryCrashIsSurvived(vuxOpenFlagBigEndian | vuxOpenFlagAdv | vuxOpenFlagAdvHandle,
                             vuxVersion4713, LogAdvanced);
}

TEST(Crashes, OfARewriteLeaveTheOldFileOrTheNew) {
  for (const bool acrossDevices : {false, true}) {
    const TempDir dir(GetFastFolder());
    const TempDir otherDir(GetFastFolder());
    const std::string path = dir / kDataName;
    {
      // Stays empty, as only the rewrite is recorded; the promises of this logger are not used.
      const Changes unused;
      Logger logger(path, 0, vuxVersion4713, unused);
      logger.file().Obj("/'g'");
      LogChannels(logger);
    }
    const Folder before{{kDataName, ReadWholeFile(path)},
                        {kDataName + "_index", ReadWholeFile(path + "_index")}};
    const std::string oldContents = TestFile(path).Snapshot();
    gSystem.separatesFolders = acrossDevices;
    const Changes changes = RecordChanges([&](const Changes&) {
      VuxFileDataDeleteU(path.c_str(), (otherDir / "temp").c_str(), "g", nullptr, 0, 0, 1, true, 0,
                         0, 0, 0);
    });
    gSystem.separatesFolders = false;
    const std::string newContents = TestFile(path).Snapshot();
    // If both were equal, the check below could not tell a finished rewrite from one that did
    // nothing.
    ASSERT_NE(newContents, oldContents);

    ForEachCrash(before, changes, [&](const Crash& crash) {
      const std::string contents = TestFile(crash.dir / kDataName, vuxOpenModeRead).Snapshot();
      EXPECT_TRUE(contents == oldContents || contents == newContents) << contents;
    });
  }
}

}  // namespace
}  // namespace vuxo::test
