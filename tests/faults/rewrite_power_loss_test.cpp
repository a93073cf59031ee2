// A rewrite runs once while its changes to the files, and each wait for the device, are recorded.
// Then the power is lost after each change, in the two ways of the power-loss test of a writer: all
// that had not reached the device is lost, or some of it reached the device in any order. Since a
// rewrite changes few names, the first way is also tried with each choice of those changes. At
// every moment the file at the source path reads as it did before the rewrite or as the rewrite
// left it, both with the index file beside it and from the data file alone; or else the complete
// rewritten file is at the temporary path. Once the rewrite has returned, only the rewritten file
// at the source path will do.
#include <functional>
#include <set>

#include "tests/faults/device.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

const std::string kDataName = "run.vuxo";
// Of the changes that reached the device in the second way.
constexpr uint64_t kSamplesPerPoint = 2;

// A source of several segments, whose writes to the rewritten file span some sectors. All of it
// is on the device before the rewrite begins.
void WriteSource(const std::string& path) {
  TestFile file(path, vuxOpenModeCreateNew);
  file.SetProp("/'g'", "place", "cellar");
  for (int32_t flush = 0; flush < 3; ++flush) {
    std::vector<int32_t> numbers(300);
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = 1000 * flush + static_cast<int32_t>(i);
    file.Append<int32_t>("/'g'/'a'", numbers);
    file.Append<double>("/'g'/'b'", {0.5 + flush});
    file.Append<std::string>("/'s'/'t'", {"text " + std::to_string(flush)});
    file.Flush(vuxFlushFinish);
  }
}

struct Rewrite {
  const char* name;
  const char* change;  // what the rewritten file reads and the source does not; none: the same
  std::function<void(const std::string& path, const std::string& tempPath)> run;
};

const Rewrite kRewrites[] = {
    {"defragmentation", "",
     [](const std::string& path, const std::string& tempPath) {
       VuxFileDefragmentU(path.c_str(), tempPath.c_str());
     }},
    {"data deletion", "500 values (type 3)",
     [](const std::string& path, const std::string& tempPath) {
       const char* const channels[] = {"a"};
       VuxFileDataDeleteU(path.c_str(), tempPath.c_str(), "g", channels, 1, 0, 400, false, 0, 0, 0,
                          0);
     }},
    {"conversion", "version 4712",
     [](const std::string& path, const std::string& tempPath) {
       VuxFileFormatConvertU(path.c_str(), tempPath.c_str(), vuxVersion4712, nullptr);
     }},
};

// What a file reads, with its version, or the code that refuses it. It is read under the source's
// name, which a conversion may take as the file's title.
std::string ReadCopy(const Files& files, const std::string& dataPath, bool withIndex) {
  const auto data = files.find(dataPath);
  if (data == files.end()) return "no file";
  const TempDir dir(GetFastFolder());
  const std::string path = dir / kDataName;
  WriteWholeFile(path, data->second);
  const auto index = files.find(dataPath + "_index");
  if (withIndex && index != files.end()) WriteWholeFile(path + "_index", index->second);
  std::string contents;
  const int32_t code = CodeOf([&] {
    TestFile file(path, vuxOpenModeRead);
    uint32_t version = 0;
    VuxFileVersionGetById(&version, file.handle());
    contents = "version " + std::to_string(version) + "\n" + file.Snapshot();
  });
  return code == vuxOk ? contents : "refused with " + std::to_string(code);
}

struct Expected {
  std::string path;
  std::string tempPath;
  std::string before;  // what the source reads
  std::string after;   // and the rewritten file
};

// Returns whether it holds.
bool ExpectOneWholeCopy(const Files& files, const Expected& expected, bool hasReturned) {
  const std::string withIndex = ReadCopy(files, expected.path, true);
  const std::string alone = ReadCopy(files, expected.path, false);
  const auto isWhole = [&](const std::string& contents) {
    return contents == expected.after || (!hasReturned && contents == expected.before);
  };
  if (isWhole(withIndex) && isWhole(alone)) return true;
  const bool isAtTemp = !hasReturned && ReadCopy(files, expected.tempPath, false) == expected.after;
  EXPECT_TRUE(isAtTemp) << "no whole copy at either path; the source path reads, with the index "
                           "file:\n"
                        << withIndex << "\nfrom the data file alone:\n"
                        << alone << "\nbefore the rewrite:\n"
                        << expected.before << "\nafter it:\n"
                        << expected.after;
  return isAtTemp;
}

// Where the rewritten file is written, and what the system lets a rename do there.
struct TempPlace {
  const char* name;
  bool isElsewhere;
  bool acrossDevices;
  bool keepsTakenNames;
};

void ExpectPowerLossesSurvived(const Rewrite& rewrite, const TempPlace& temp, bool hasIndex) {
  const TempDir dir(GetFastFolder());
  const TempDir otherDir(GetFastFolder());
  Expected expected{dir / kDataName, (temp.isElsewhere ? otherDir : dir) / "temp", "", ""};
  WriteSource(expected.path);
  if (!hasIndex) std::filesystem::remove(expected.path + "_index");
  Files before{{expected.path, ReadWholeFile(expected.path)}};
  if (hasIndex) before[expected.path + "_index"] = ReadWholeFile(expected.path + "_index");
  expected.before = ReadCopy(before, expected.path, true);

  gSystem.separatesFolders = temp.acrossDevices;
  gSystem.keepsTakenNames = temp.keepsTakenNames;
  const Changes changes =
      RecordChanges([&](const Changes&) { rewrite.run(expected.path, expected.tempPath); });
  gSystem.separatesFolders = gSystem.keepsTakenNames = false;
  expected.after = ReadCopy({{expected.path, ReadWholeFile(expected.path)}}, expected.path, false);
  if (*rewrite.change == '\0') {
    ASSERT_EQ(expected.after, expected.before);
  } else {
    ASSERT_EQ(expected.before.find(rewrite.change), std::string::npos) << expected.before;
    ASSERT_NE(expected.after.find(rewrite.change), std::string::npos) << expected.after;
  }

  Random random(GetSetting("VUXO_SEED", 1));
  const uint64_t sampleCnt = kSamplesPerPoint * GetSetting("VUXO_RUNS", 1);
  // A rewrite waits for the folder itself, so it holds where new names need that too.
  Device device(NewNames::kWithFolder, before);
  std::set<Files> tried;
  bool holds = true;
  for (size_t doneCnt = 0; doneCnt <= changes.size() && holds; ++doneCnt) {
    SCOPED_TRACE("power lost after change " + std::to_string(doneCnt) + " of " +
                 std::to_string(changes.size()));
    if (doneCnt != 0) device.Take(changes[doneCnt - 1]);
    const bool hasReturned = doneCnt == changes.size();
    // A rewrite changes few names, and one that is lost can lose both copies, so every choice of
    // them is tried.
    ASSERT_LT(device.UnsavedNameCnt(), 10U);
    for (uint64_t keptNames = 0; keptNames >> device.UnsavedNameCnt() == 0 && holds; ++keptNames) {
      Files files = device.LoseUnsynced(keptNames);
      if (tried.count(files) != 0 && !hasReturned) continue;
      std::string trace = "all that was not on the device lost, and of the changes of names kept ";
      for (size_t i = 0; i < device.UnsavedNameCnt(); ++i) {
        trace += (keptNames >> i & 1) != 0 ? '1' : '0';
      }
      SCOPED_TRACE(trace);
      holds = ExpectOneWholeCopy(files, expected, hasReturned);
      tried.insert(std::move(files));
    }
    for (uint64_t i = 0; i < sampleCnt && holds && device.HasUnsynced(); ++i) {
      SCOPED_TRACE("some of it on the device");
      holds = ExpectOneWholeCopy(device.KeepSomeUnsynced(random), expected, hasReturned);
    }
  }
}

// VUXO_RUNS=n tries n times as many losses of the second way, from VUXO_SEED on.
TEST(PowerLosses, LeaveOneWholeCopyOfARewrittenFile) {
  const TempPlace temps[] = {{"beside the source", false, false, false},
                             {"in another folder", true, false, false},
                             {"on another device", true, true, false},
                             {"where a rename keeps a name that is taken", false, false, true}};
  for (const Rewrite& rewrite : kRewrites) {
    for (const TempPlace& temp : temps) {
      for (const bool hasIndex : {true, false}) {
        SCOPED_TRACE(std::string(rewrite.name) + ", temporary file " + temp.name +
                     (hasIndex ? ", with" : ", without") + " an index file");
        ExpectPowerLossesSurvived(rewrite, temp, hasIndex);
      }
    }
  }
}

}  // namespace
}  // namespace vuxo::test
