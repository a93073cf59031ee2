// A writer runs once while its changes to the files, and each wait for the device, are recorded.
// Then the folder is put together as a loss of power at each moment could leave it, in two ways:
// all that had not reached the device is lost; or any part of it reached the device, in any order,
// and the last write stopped at a sector. Whenever the file opens, from the data file alone or with
// the index file, every value that a finishing flush had returned before that moment reads back as
// it was written, and every note as it was then or as it was set later. In the first way the file
// must also open, and take more values from the data file alone. In the second, how often it does
// not is recorded beside the number of moments; such a file, cut back to where it ended when that
// flush returned, must then open and take more values, after a rewrite if its last segment was
// reopened.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>

#include "tests/faults/device.h"
#include "tests/support/random.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

const std::string kDataName = "run.vuxo";
constexpr int kFlushesPerWriter = 12;
constexpr int kSamplesPerPoint = 2;  // of the writes that reached the device in the second way

// The files by name: the writer keeps all of them in one folder.
Folder ByName(const Files& files) {
  Folder folder;
  for (const auto& [path, bytes] : files) folder[NameOf(path)] = bytes;
  return folder;
}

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

// Calls the action with a T{} of the type in which the channel's values are appended and read.
template <typename Action>
void ForTypeOf(const Channel& channel, Action&& action) {
  if (channel.type == vuxTypeI32) action(int32_t{});
  if (channel.type == vuxTypeDouble) action(double{});
  if (channel.type == vuxTypeString) action(std::string{});
}

// A "note" that the writer gave an object while it had made `changeCnt` changes.
struct Note {
  std::string objPath;
  int32_t value;
  size_t changeCnt;
};

// What a finishing flush had made durable when it returned.
struct Promise {
  std::vector<uint32_t> counts;  // of the values of each channel
  size_t noteCnt = 0;            // of the notes set before it
  size_t dataSize = 0;           // of the data file
};

// All that a writer did, and promised by the number of changes made so far.
struct Session {
  std::vector<Channel> channels;
  std::vector<Note> notes;
  std::map<size_t, Promise> promises{{0, {}}};
};

// How often the writer does each thing at random: one time in so many.
constexpr uint32_t kKeepsAppendingOneIn = 2;  // of flushes, to the same channels the same count
constexpr uint32_t kAddsChannelOneIn = 3;
constexpr uint32_t kSetsNoteOneIn = 3;
constexpr uint32_t kAppendsToChannelOneIn = 4;
constexpr uint32_t kAppendsFewOneIn = 3;  // values, rather than up to tens of thousands
constexpr uint32_t kAppendsNothingOneIn = 8;
constexpr uint32_t kReopensOneIn = 6;

// Adds channels, changes notes, appends and flushes at random; now and then it reopens the file.
// It notes what each finishing flush has promised.
class Writer {
 public:
  Writer(const std::string& path, uint32_t flags, uint32_t version, const Changes& changes)
      : m_path(path),
        m_flags(flags),
        m_version(version),
        m_file(std::in_place, path, vuxOpenModeCreateNew, flags, version),
        m_changes(changes) {}

  const Session& session() const { return m_session; }

  void Write(Random& random) {
    std::vector<size_t> appendedTo;
    uint32_t count = 0;
    for (int flush = 0; flush < kFlushesPerWriter; ++flush) {
      // Unless something changes, as many values again for the same channels extend the last
      // segment.
      if (appendedTo.empty() || random.OneIn(kKeepsAppendingOneIn)) {
        if (channels().empty() || random.OneIn(kAddsChannelOneIn)) AddChannel(random);
        if (random.OneIn(kSetsNoteOneIn)) SetNote(random);
        appendedTo.clear();
        for (size_t channel = 0; channel < channels().size(); ++channel) {
          if (random.OneIn(kAppendsToChannelOneIn)) appendedTo.push_back(channel);
        }
        if (appendedTo.empty()) appendedTo.push_back(random.Below(channels().size()));
        count = random.OneIn(kAppendsFewOneIn) ? 1 + random.Below(3)
                                               : 1 + random.Below(uint32_t{1} << random.Below(16));
      }
      // Now and then a flush finds nothing new.
      if (!random.OneIn(kAppendsNothingOneIn)) {
        for (const size_t channel : appendedTo) Append(channel, count);
      }

      const uint32_t mode = random.Below(4);
      m_file->Flush(mode);
      if (mode == vuxFlushFinish || mode == vuxFlushCommit) NotePromise();
      if (random.OneIn(kReopensOneIn)) {
        m_file.reset();
        // A file that is still empty starts again in the layout that it is given here.
        m_file.emplace(m_path, vuxOpenModeOpenOrCreate, m_flags, m_version);
      }
    }
  }

 private:
  std::vector<Channel>& channels() { return m_session.channels; }

  void AddChannel(Random& random) {
    const std::string path =
        "/'g" + std::to_string(random.Below(2)) + "'/'" + std::to_string(channels().size()) + "'";
    channels().push_back({path, random.Pick({vuxTypeI32, vuxTypeDouble, vuxTypeString})});
  }

  void SetNote(Random& random) {
    const Channel& channel = channels()[random.Below(channels().size())];
    const std::string objPath =
        random.OneIn(2) ? channel.path : channel.path.substr(0, channel.path.find('/', 1));
    const auto value = static_cast<int32_t>(random.Below(100));
    m_file->SetProp(objPath, "note", value);
    m_session.notes.push_back({objPath, value, m_changes.size()});
  }

  void Append(size_t number, uint32_t count) {
    Channel& channel = channels()[number];
    ForTypeOf(channel, [&](auto type) {
      m_file->Append(channel.path, ValuesOf<decltype(type)>(number, channel.count, count));
    });
    channel.count += count;
  }

  void NotePromise() {
    Promise& promise = m_session.promises[m_changes.size()];
    promise.counts.clear();
    for (const Channel& channel : channels()) promise.counts.push_back(channel.count);
    promise.noteCnt = m_session.notes.size();
    promise.dataSize = static_cast<size_t>(std::filesystem::file_size(m_path));
  }

  const std::string m_path;
  const uint32_t m_flags;
  const uint32_t m_version;
  std::optional<TestFile> m_file;
  const Changes& m_changes;
  Session m_session;
};

struct Outcomes {
  uint64_t pointCnt = 0;       // at which the device holds some of the data file
  uint64_t valueCnt = 0;       // promised values read back
  uint64_t noteCnt = 0;        // promised notes read back
  uint64_t refusedCnt = 0;     // opens that failed, two for each point
  uint64_t incompleteCnt = 0;  // points whose file takes no more values, refused ones included
  uint64_t rewrittenCnt = 0;   // of those, cut back, that take more only after a rewrite
};

// A point at which the power was lost, and what had been promised before it.
struct Point {
  const Session& session;
  const Promise& promise;
  size_t doneCnt;  // of the changes
};

template <typename T>
void ExpectFirstValues(TestFile& file, const Channel& channel, size_t number, uint32_t count) {
  const std::vector<T> values = file.Read<T>(channel.path, 0, count);
  EXPECT_TRUE(values == ValuesOf<T>(number, 0, count))
      << channel.path << ": " << values.size() << " values read of " << count << " promised";
}

// Each object that had a note when the promise was made still has that one, or one that was set
// later and may have reached the device before the point.
void ExpectPromisedNotes(TestFile& file, const Point& point, Outcomes& outcomes) {
  const std::vector<Note>& notes = point.session.notes;
  std::map<std::string, std::vector<int32_t>> allowed;  // by object
  for (size_t i = 0; i < point.promise.noteCnt; ++i) allowed[notes[i].objPath] = {notes[i].value};
  for (size_t i = point.promise.noteCnt; i < notes.size(); ++i) {
    const auto found = allowed.find(notes[i].objPath);
    if (found != allowed.end() && notes[i].changeCnt < point.doneCnt) {
      found->second.push_back(notes[i].value);
    }
  }
  for (const auto& [objPath, values] : allowed) {
    int32_t note = 0;
    const std::string& path = objPath;  // which a lambda cannot see by its binding
    EXPECT_EQ(CodeOf([&] { note = file.Prop<int32_t>(path, "note"); }), vuxOk) << path;
    EXPECT_THAT(values, testing::Contains(note)) << path << ": the note read back";
    ++outcomes.noteCnt;
  }
}

// Returns the code of the open.
int32_t ExpectPromisedValues(const std::string& path, const Point& point, Outcomes& outcomes) {
  uint32_t handle = vuxNoId;
  const int32_t code = VuxFileOpenExU_NT(path.c_str(), vuxOpenModeRead, 0, vuxVersion4713, &handle);
  if (code != vuxOk) return code;
  TestFile file(handle);
  const std::vector<uint32_t>& promised = point.promise.counts;
  for (size_t number = 0; number < promised.size() && !testing::Test::HasFailure(); ++number) {
    const Channel& channel = point.session.channels[number];
    const uint32_t count = promised[number];
    if (count == 0) continue;
    const int32_t readCode = CodeOf([&] {
      ForTypeOf(channel, [&](auto type) {
        ExpectFirstValues<decltype(type)>(file, channel, number, count);
      });
    });
    EXPECT_EQ(readCode, vuxOk) << channel.path;
    outcomes.valueCnt += count;
  }
  ExpectPromisedNotes(file, point, outcomes);
  return vuxOk;
}

// Whether a writer can go on without a repair: vuxOk, or the code that refuses it.
int32_t TakeMore(const std::string& path) {
  return CodeOf([&] {
    TestFile file(path, vuxOpenModeReadWrite);
    file.Append<int32_t>("/'later'/'c'", {7});
    file.Flush();
    file.Close();
  });
}

bool HasPromise(const Promise& promise) {
  return std::any_of(promise.counts.begin(), promise.counts.end(),
                     [](uint32_t count) { return count != 0; });
}

// Without a checksum, a header cut short or bytes where a header should be look like damage. Such
// a file, cut back to where the promise left it, reads whole again. Its last segment may still be
// the one that a later flush reopened, which a writer must not go on before a rewrite.
void ExpectWholeWhenCutBack(const std::string& data, const Point& point, Outcomes& outcomes) {
  SCOPED_TRACE("cut back to where the last finishing flush left it");
  if (point.promise.dataSize == 0) return;
  ASSERT_GE(data.size(), point.promise.dataSize) << "the device lost what was promised";
  const TempDir dir(GetFastFolder());
  const std::string path = dir / kDataName;
  WriteWholeFile(path, data.substr(0, point.promise.dataSize));
  EXPECT_EQ(ExpectPromisedValues(path, point, outcomes), vuxOk) << "the file is refused";
  int32_t code = TakeMore(path);
  if (code == vuxErrLastSegmentIncomplete) {
    ++outcomes.rewrittenCnt;
    VuxFileDefragmentU(path.c_str(), (dir / "temp").c_str());
    EXPECT_EQ(ExpectPromisedValues(path, point, outcomes), vuxOk)
        << "the rewritten file is refused";
    code = TakeMore(path);
  }
  EXPECT_EQ(code, vuxOk) << "the file takes no more values";
}

// When the file opens, it holds every value promised.
void ExpectSurvived(const Folder& folder, const Point& point, bool mustOpenWhole,
                    Outcomes& outcomes) {
  if (folder.count(kDataName) == 0 || folder.at(kDataName).empty()) {
    EXPECT_FALSE(HasPromise(point.promise)) << "the device has no data";
    return;
  }
  ++outcomes.pointCnt;
  const TempDir dir(GetFastFolder());
  for (const auto& [name, bytes] : folder) WriteWholeFile(dir / name, bytes);
  const std::string alone = dir / "alone.vuxo";
  WriteWholeFile(alone, folder.at(kDataName));

  bool isWhole = true;
  for (const std::string& path : {dir / kDataName, alone}) {
    SCOPED_TRACE(path == alone ? "without the index file" : "with the index file");
    const int32_t code = ExpectPromisedValues(path, point, outcomes);
    if (code != vuxOk) ++outcomes.refusedCnt;
    isWhole = isWhole && code == vuxOk;
    if (mustOpenWhole) {
      EXPECT_EQ(code, vuxOk) << "the file is refused";
    }
  }
  const int32_t moreCode = TakeMore(alone);
  if (moreCode != vuxOk) ++outcomes.incompleteCnt;
  if (mustOpenWhole) {
    EXPECT_EQ(moreCode, vuxOk) << "the file takes no more values";
  }
  if (!isWhole || moreCode != vuxOk) ExpectWholeWhenCutBack(folder.at(kDataName), point, outcomes);
}

// VUXO_FAULT_STEP=n keeps only every nth point of the second way.
void ExpectPowerLossesSurvived(uint32_t flags, uint32_t version, Random& random,
                               Outcomes (&outcomes)[2]) {
  const TempDir dir(GetFastFolder());
  Session session;
  const Changes changes = RecordChanges([&](const Changes& soFar) {
    Writer writer(dir / kDataName, flags, version, soFar);
    writer.Write(random);
    session = writer.session();
  });

  // A writer does the same whichever losses its predecessor was put through.
  Random losses(random.Below(UINT32_MAX));
  const uint64_t step = GetSetting("VUXO_FAULT_STEP", 1);
  Device device(NewNames::kWithContents);
  Folder lastSynced;
  const Promise* lastPromise = nullptr;
  for (size_t doneCnt = 0; doneCnt <= changes.size() && !testing::Test::HasFailure(); ++doneCnt) {
    SCOPED_TRACE("power lost after change " + std::to_string(doneCnt) + " of " +
                 std::to_string(changes.size()));
    if (doneCnt != 0) device.Take(changes[doneCnt - 1]);
    const Point point{session, std::prev(session.promises.upper_bound(doneCnt))->second, doneCnt};

    // The device was last given the files when they were complete.
    Folder synced = ByName(device.LoseUnsynced());
    if (synced != lastSynced || &point.promise != lastPromise) {
      SCOPED_TRACE("all that was not on the device lost");
      ExpectSurvived(synced, point, true, outcomes[0]);
      lastSynced = std::move(synced);
      lastPromise = &point.promise;
    }
    if (!device.HasUnsynced() || doneCnt % step != 0) continue;
    for (int i = 0; i < kSamplesPerPoint; ++i) {
      SCOPED_TRACE("some of it on the device");
      ExpectSurvived(ByName(device.KeepSomeUnsynced(losses)), point, false, outcomes[1]);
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
    RecordProperty(std::string(way) + "Values", static_cast<int>(outcome.valueCnt));
    RecordProperty(std::string(way) + "Notes", static_cast<int>(outcome.noteCnt));
    RecordProperty(std::string(way) + "RefusedOpens", static_cast<int>(outcome.refusedCnt));
    RecordProperty(std::string(way) + "Incomplete", static_cast<int>(outcome.incompleteCnt));
    RecordProperty(std::string(way) + "Rewritten", static_cast<int>(outcome.rewrittenCnt));
  }
  // One line, so that a long run shows what it did.
  const auto both = [&](uint64_t Outcomes::*figure) {
    return std::to_string(outcomes[0].*figure) + " / " + std::to_string(outcomes[1].*figure);
  };
  std::cout << "power losses, unsynced lost / some kept: points " << both(&Outcomes::pointCnt)
            << ", values " << both(&Outcomes::valueCnt) << ", notes " << both(&Outcomes::noteCnt)
            << ", refused opens " << both(&Outcomes::refusedCnt) << ", taking no more "
            << both(&Outcomes::incompleteCnt) << ", rewritten when cut back "
            << both(&Outcomes::rewrittenCnt) << "\n";
}

}  // namespace
}  // namespace vuxo::test
