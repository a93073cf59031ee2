// A writer runs once while its changes to the files, and each wait for the device, are recorded.
// Then the folder is put together as a loss of power at each moment could leave it, in two ways:
// all that had not reached the device is lost; or any part of it reached the device, in any order,
// and the last write stopped at a sector. Whenever the file opens, from the data file alone or with
// the index file, every value that a finishing flush had returned before that moment reads back as
// it was written. In the first way it must also open and take more values; in the second, how often
// it does not is recorded beside the number of moments.
#include <algorithm>
#include <iterator>
#include <optional>

#include "tests/faults/recorded_changes.h"
#include "tests/support/random.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

constexpr uint64_t kSectorSize = 512;
const std::string kDataName = "run.vuxo";

// What the device holds of a folder, and what each file has been given since it last waited for
// the device. Creating, removing and renaming a file are taken to reach the device at once: the
// writer never waits for the folder.
class Device {
 public:
  void Take(const FileChange& change) {
    const std::string name = NameOf(change.path);
    switch (change.kind) {
      case FileChange::kCreate:
        m_files[name];
        break;
      case FileChange::kWrite:
      case FileChange::kResize:
        m_files[name].unsynced.push_back(change);
        break;
      case FileChange::kSync:
        for (const FileChange& taken : m_files[name].unsynced) {
          ApplyToFile(taken, taken.bytes.size(), m_files[name].synced);
        }
        m_files[name].unsynced.clear();
        break;
      case FileChange::kRename:
        m_files[NameOf(change.bytes)] = m_files[name];
        [[fallthrough]];
      case FileChange::kRemove:
        m_files.erase(name);
        break;
    }
  }

  bool HasUnsynced() const {
    return std::any_of(m_files.begin(), m_files.end(),
                       [](const auto& file) { return !file.second.unsynced.empty(); });
  }

  // All that was not on the device is lost.
  Folder LoseUnsynced() const {
    Folder folder;
    for (const auto& [name, file] : m_files) folder[name] = file.synced;
    return folder;
  }

  // Some of it reached the device, in any order, and the last write may stop at a sector.
  Folder KeepSomeUnsynced(Random& random) const {
    Folder folder;
    for (const auto& [name, file] : m_files) {
      Changes kept = file.unsynced;
      for (size_t i = kept.size(); i > 1; --i) std::swap(kept[i - 1], kept[random.Below(i)]);
      kept.resize(random.Below(kept.size() + 1));
      std::string& bytes = folder[name] = file.synced;
      for (const FileChange& change : kept) {
        const bool isLast = &change == &kept.back();
        ApplyToFile(change, isLast ? CutAtSector(change, random) : change.bytes.size(), bytes);
      }
    }
    return folder;
  }

 private:
  struct File {
    std::string synced;
    Changes unsynced;
  };

  // How many bytes of a write reach the device when it stops at a sector boundary, or all.
  static size_t CutAtSector(const FileChange& change, Random& random) {
    const uint64_t end = change.offset + change.bytes.size();
    const uint64_t firstBoundary = (change.offset / kSectorSize + 1) * kSectorSize;
    const uint64_t boundaryCnt =
        end > firstBoundary ? (end - 1 - firstBoundary) / kSectorSize + 1 : 0;
    const uint64_t boundary = random.Below(boundaryCnt + 1);
    if (boundary == boundaryCnt) return change.bytes.size();
    return static_cast<size_t>(firstBoundary + boundary * kSectorSize - change.offset);
  }

  std::map<std::string, File> m_files;
};

// Value i of channel n is 1000000 (n + 1) + i, and in a string channel that number as text. None
// is 0, which is what a lost write leaves.
struct Channel {
  std::string path;
  vuxDataType type;
  uint32_t count = 0;  // of the values appended
};

int32_t ValueOf(size_t channel, uint32_t i) {
  return 1000000 * static_cast<int32_t>(channel + 1) + static_cast<int32_t>(i);
}

template <typename T>
std::vector<T> ValuesOf(size_t channel, uint32_t first, uint32_t count) {
  std::vector<T> values;
  for (uint32_t i = first; i < first + count; ++i) {
    if constexpr (std::is_same_v<T, std::string>) {
      values.push_back(std::to_string(ValueOf(channel, i)));
    } else {
      values.push_back(static_cast<T>(ValueOf(channel, i)));
    }
  }
  return values;
}

using Counts = std::vector<uint32_t>;  // of the values of each channel

// Adds channels, changes properties, appends and flushes at random; now and then it reopens the
// file. It notes what each finishing flush has promised.
class Writer {
 public:
  Writer(const std::string& path, uint32_t flags, uint32_t version, const Changes& changes)
      : m_path(path),
        m_file(std::in_place, path, vuxOpenModeCreateNew, flags, version),
        m_changes(changes) {}

  const std::vector<Channel>& channels() const { return m_channels; }
  const std::map<size_t, Counts>& promises() const { return m_promises; }

  void Write(Random& random, int flushCnt) {
    std::vector<size_t> appendedTo;
    uint32_t count = 0;
    for (int flush = 0; flush < flushCnt; ++flush) {
      // Unless something changes, as many values again for the same channels extend the last
      // segment.
      if (appendedTo.empty() || random.OneIn(2)) {
        if (m_channels.empty() || random.OneIn(3)) AddChannel(random);
        if (random.OneIn(3)) ChangeProp(random);
        appendedTo.clear();
        for (size_t channel = 0; channel < m_channels.size(); ++channel) {
          if (random.OneIn(4)) appendedTo.push_back(channel);
        }
        if (appendedTo.empty()) appendedTo.push_back(random.Below(m_channels.size()));
        count = random.OneIn(3) ? 1 + random.Below(3)
                                : 1 + random.Below(uint32_t{1} << random.Below(16));
      }
      // Now and then a flush finds nothing new.
      if (!random.OneIn(8)) {
        for (const size_t channel : appendedTo) Append(channel, count);
      }

      const uint32_t mode = random.Below(4);
      m_file->Flush(mode);
      if (mode == vuxFlushFinish || mode == vuxFlushCommit) Promise();
      if (random.OneIn(6)) {
        m_file.reset();
        m_file.emplace(m_path);
      }
    }
  }

 private:
  void AddChannel(Random& random) {
    const std::string path =
        "/'g" + std::to_string(random.Below(2)) + "'/'" + std::to_string(m_channels.size()) + "'";
    m_channels.push_back({path, random.Pick({vuxTypeI32, vuxTypeDouble, vuxTypeString})});
  }

  void ChangeProp(Random& random) {
    const Channel& channel = m_channels[random.Below(m_channels.size())];
    const std::string objPath =
        random.OneIn(2) ? channel.path : channel.path.substr(0, channel.path.find('/', 1));
    m_file->SetProp(objPath, "note", static_cast<int32_t>(random.Below(100)));
  }

  void Append(size_t number, uint32_t count) {
    Channel& channel = m_channels[number];
    if (channel.type == vuxTypeI32) {
      m_file->Append(channel.path, ValuesOf<int32_t>(number, channel.count, count));
    } else if (channel.type == vuxTypeDouble) {
      m_file->Append(channel.path, ValuesOf<double>(number, channel.count, count));
    } else {
      m_file->Append(channel.path, ValuesOf<std::string>(number, channel.count, count));
    }
    channel.count += count;
  }

  void Promise() {
    Counts counts;
    for (const Channel& channel : m_channels) counts.push_back(channel.count);
    m_promises[m_changes.size()] = counts;
  }

  const std::string m_path;
  std::optional<TestFile> m_file;
  const Changes& m_changes;
  std::vector<Channel> m_channels;
  std::map<size_t, Counts> m_promises{{0, {}}};  // by the number of changes made so far
};

template <typename T>
void ExpectFirstValues(TestFile& file, const Channel& channel, size_t number, uint32_t count) {
  const std::vector<T> values = file.Read<T>(channel.path, 0, count);
  EXPECT_TRUE(values == ValuesOf<T>(number, 0, count))
      << channel.path << ": " << values.size() << " values read of " << count << " promised";
}

// Returns the code of the open.
int32_t ExpectPromisedValues(const std::string& path, const std::vector<Channel>& channels,
                             const Counts& promised) {
  uint32_t handle = vuxNoId;
  const int32_t code = VuxFileOpenExU_NT(path.c_str(), vuxOpenModeRead, 0, vuxVersion4713, &handle);
  if (code != vuxOk) return code;
  TestFile file(handle);
  for (size_t number = 0; number < promised.size() && !testing::Test::HasFailure(); ++number) {
    const Channel& channel = channels[number];
    const uint32_t count = promised[number];
    if (count == 0) continue;
    const int32_t readCode = CodeOf([&] {
      if (channel.type == vuxTypeI32) ExpectFirstValues<int32_t>(file, channel, number, count);
      if (channel.type == vuxTypeDouble) ExpectFirstValues<double>(file, channel, number, count);
      if (channel.type == vuxTypeString) {
        ExpectFirstValues<std::string>(file, channel, number, count);
      }
    });
    EXPECT_EQ(readCode, vuxOk) << channel.path;
  }
  return vuxOk;
}

// Whether a writer can go on without a repair.
bool TakesMore(const std::string& path) {
  return CodeOf([&] {
           TestFile file(path, vuxOpenModeReadWrite);
           file.Append<int32_t>("/'later'/'c'", {7});
           file.Flush();
           file.Close();
         }) == vuxOk;
}

struct Outcomes {
  uint64_t pointCnt = 0;       // at which the device holds some of the data file
  uint64_t refusedCnt = 0;     // opens that failed, two for each point
  uint64_t incompleteCnt = 0;  // points whose file takes no more values, refused ones included
};

bool HasPromise(const Counts& promised) {
  return std::any_of(promised.begin(), promised.end(), [](uint32_t count) { return count != 0; });
}

// When the file opens, it holds every value promised. Without a checksum, a header cut short or
// bytes where a header should be look like damage, and so may keep it from opening at all.
void ExpectSurvived(const Folder& folder, const std::vector<Channel>& channels,
                    const Counts& promised, bool mustOpenWhole, Outcomes& outcomes) {
  if (folder.count(kDataName) == 0 || folder.at(kDataName).empty()) {
    EXPECT_FALSE(HasPromise(promised)) << "the device has no data";
    return;
  }
  ++outcomes.pointCnt;
  const TempDir dir(GetFastFolder());
  for (const auto& [name, bytes] : folder) WriteWholeFile(dir / name, bytes);
  const std::string alone = dir / "alone.vuxo";
  WriteWholeFile(alone, folder.at(kDataName));

  for (const std::string& path : {dir / kDataName, alone}) {
    SCOPED_TRACE(path == alone ? "without the index file" : "with the index file");
    const int32_t code = ExpectPromisedValues(path, channels, promised);
    if (code != vuxOk) ++outcomes.refusedCnt;
    if (mustOpenWhole) {
      EXPECT_EQ(code, vuxOk) << "the file is refused";
    }
  }
  const bool isWhole = TakesMore(alone);
  if (!isWhole) ++outcomes.incompleteCnt;
  if (mustOpenWhole) {
    EXPECT_TRUE(isWhole) << "the file takes no more values";
  }
}

// VUXO_FAULT_STEP=n keeps only every nth point of the second way.
void ExpectPowerLossesSurvived(uint32_t flags, uint32_t version, Random& random,
                               Outcomes (&outcomes)[2]) {
  const TempDir dir(GetFastFolder());
  std::vector<Channel> channels;
  std::map<size_t, Counts> promises;
  const Changes changes = RecordChanges([&](const Changes& soFar) {
    Writer writer(dir / kDataName, flags, version, soFar);
    writer.Write(random, 12);
    channels = writer.channels();
    promises = writer.promises();
  });

  // A writer does the same whichever losses its predecessor was put through.
  Random losses(random.Below(UINT32_MAX));
  const uint64_t step = GetSetting("VUXO_FAULT_STEP", 1);
  Device device;
  Folder lastSynced;
  const Counts* lastPromised = nullptr;
  for (size_t doneCnt = 0; doneCnt <= changes.size() && !testing::Test::HasFailure(); ++doneCnt) {
    SCOPED_TRACE("power lost after change " + std::to_string(doneCnt) + " of " +
                 std::to_string(changes.size()));
    if (doneCnt != 0) device.Take(changes[doneCnt - 1]);
    const Counts& promised = std::prev(promises.upper_bound(doneCnt))->second;

    // The device was last given the files when they were complete.
    Folder synced = device.LoseUnsynced();
    if (synced != lastSynced || &promised != lastPromised) {
      SCOPED_TRACE("all that was not on the device lost");
      ExpectSurvived(synced, channels, promised, true, outcomes[0]);
      lastSynced = std::move(synced);
      lastPromised = &promised;
    }
    if (!device.HasUnsynced() || doneCnt % step != 0) continue;
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE("some of it on the device");
      ExpectSurvived(device.KeepSomeUnsynced(losses), channels, promised, false, outcomes[1]);
    }
  }
}

// VUXO_RUNS=n (3 unless told) tries n writers in each form of file, from VUXO_SEED on.
TEST(PowerLosses, LoseNoValueThatAFinishingFlushHasReturned) {
  const struct {
    uint32_t flags;
    uint32_t version;
  } forms[] = {{0, vuxVersion4712}, {0, vuxVersion4713}, {vuxOpenFlagBigEndian, vuxVersion4713}};
  Outcomes outcomes[2];
  for (uint64_t i = 0; i < GetSetting("VUXO_RUNS", 3) && !HasFailure(); ++i) {
    const uint64_t seed = GetSetting("VUXO_SEED", 1) + i;
    SCOPED_TRACE("VUXO_SEED=" + std::to_string(seed));
    Random random(seed);
    for (const auto& form : forms) {
      SCOPED_TRACE("version " + std::to_string(form.version) + ", flags " +
                   std::to_string(form.flags));
      ExpectPowerLossesSurvived(form.flags, form.version, random, outcomes);
    }
  }
  const std::pair<const char*, const Outcomes&> ways[] = {{"unsyncedLost", outcomes[0]},
                                                          {"someUnsyncedKept", outcomes[1]}};
  for (const auto& [way, outcome] : ways) {
    RecordProperty(std::string(way) + "Points", static_cast<int>(outcome.pointCnt));
    RecordProperty(std::string(way) + "RefusedOpens", static_cast<int>(outcome.refusedCnt));
    RecordProperty(std::string(way) + "Incomplete", static_cast<int>(outcome.incompleteCnt));
  }
}

}  // namespace
}  // namespace vuxo::test
