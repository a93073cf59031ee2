// Random sequences of calls, made on the library and on the model. For a longer run:
//
//   VUXO_SEED=1000 VUXO_RUNS=100000 build/native/tests/model_test
#include <array>

#include "tests/model/comparison.h"

namespace vuxo::test {
namespace {

// All of them are open on the same file, so that flushes and renames of one meet what another has
// in its buffer.
constexpr int kHandleCnt = 3;
constexpr int kStepCnt = 70;

// Few names, so that they meet often. The last ones are seldom used, which leaves room for renames.
const std::vector<std::string> kGroups{"a", "a'b", "g", "h/i", "k", "w", "x", "y", "z"};
const std::vector<std::string> kChannels{"c", "d", "e'", "x", "y", "z"};
const std::vector<vuxDataType> kPropTypes{
    vuxTypeI8,     vuxTypeI16,  vuxTypeI32,  vuxTypeI64,       vuxTypeU8,
    vuxTypeU16,    vuxTypeU32,  vuxTypeU64,  vuxTypeFloat,     vuxTypeDouble,
    vuxTypeString, vuxTypeBool, vuxTypeTime, vuxTypeComplex64, vuxTypeComplex128};
// Only channels get these; SetPropOn draws from kPropTypes alone.
const std::vector<vuxDataType> kRawOnlyTypes{vuxTypeFloatAlt, vuxTypeDoubleAlt, vuxTypeOpaque64};

struct Tally {
  uint64_t renames = 0;
  uint64_t refusedRenames = 0;
};

// Makes each call on the library and on the model, and compares return codes, buffers and what can
// be read. Every choice is drawn from m_random, so a seed repeats its sequence. m_handle says
// which handle the next call uses, and the methods that visit several handles do it by changing
// m_handle.
class Sequence {
 public:
  Sequence(uint64_t seed, Tally& tally)
      : m_random(seed),
        m_tally(tally),
        m_model(m_random.OneIn(3) ? vuxVersion4712 : vuxVersion4713, "run"),
        m_bigEndian(m_random.OneIn(2)) {}

  const std::string& calls() const { return m_calls; }

  void Run() {
    for (int step = 0; step < kStepCnt && !testing::Test::HasFailure(); ++step) {
      if (m_random.OneIn(6)) m_handle = static_cast<int>(m_random.Below(kHandleCnt));
      if (!m_files[Slot()]) Open();
      (this->*m_random.Pick({&Sequence::Append, &Sequence::Append, &Sequence::Append,
                             &Sequence::SetProp, &Sequence::Rename, &Sequence::Reorganize,
                             &Sequence::Flush, &Sequence::Flush, &Sequence::LogRepeatedly,
                             &Sequence::Create, &Sequence::DoSomethingRare,
                             &Sequence::DoSomethingRare}))();
      // The step may have closed the handle, as Close and Rewrite do.
      if (m_files[Slot()]) CompareBuffer();
    }
    // What is still staged is lost here, so the last comparison is with flushed contents only.
    CloseAll();
    ExpectFreshOpensRead(m_path, m_model.GetFlushed(), m_random);
  }

 private:
  // The copy is a pointer into the model's buffer. It survives further additions, but a flush,
  // clear or close can remove it, so a target is used right away and not kept.
  struct Target {
    uint32_t id;
    Model::Copy* copy;
  };

  size_t Slot() const { return static_cast<size_t>(m_handle); }
  uint32_t handle() const { return m_files[Slot()]->handle(); }
  // Nothing is added after a failure, so the printed calls end near the one that failed.
  void Log(const std::string& call) {
    if (!testing::Test::HasFailure()) m_calls += std::to_string(m_handle) + ": " + call + "\n";
  }

  template <typename Predicate>
  bool AnyOther(Predicate predicate) {
    for (size_t other = 0; other < kHandleCnt; ++other) {
      if (other != Slot() && m_files[other] && predicate(other)) return true;
    }
    return false;
  }
  bool IsAlone() {
    return !AnyOther([](size_t) { return true; });
  }
  // A handle claims the file by having renames that are not flushed.
  bool IsClaimedByOther() {
    return AnyOther([&](size_t other) { return m_model.HasRenames(static_cast<int>(other)); });
  }

  // Five times in six only the first half is used: four of the nine groups, or three of the six
  // channels.
  std::string PickUsual(const std::vector<std::string>& names) {
    return names[m_random.Below(m_random.OneIn(6) ? names.size() : names.size() / 2)];
  }
  Name PickChannel() { return {PickUsual(kGroups), PickUsual(kChannels)}; }
  Name PickName() {
    if (m_random.OneIn(8)) return {};
    return m_random.OneIn(3) ? Name{PickUsual(kGroups), ""} : PickChannel();
  }

  // Mostly one that the buffer has already.
  Name PickHeldName() {
    // One fresh name joins the held ones, so the draw works with an empty buffer too.
    std::vector<Name> names{PickName()};
    for (const Model::Copy& copy : m_model.buffer(m_handle)) names.push_back(copy.name);
    return m_random.Pick(names);
  }

  // Now and then more than the library reads or copies at a time.
  uint32_t PickCount(uint32_t usualBound) {
    return m_random.Below(m_random.OneIn(500) ? 10'000 : usualBound);
  }

  // Mostly the type that the channel has already.
  vuxDataType PickType(const Model::Copy& copy) {
    // The staged type comes before the one in the file. Each is passed over once in thirty times,
    // so that mismatches occur as well.
    for (const vuxDataType type : {copy.staged.type, copy.object->contents.type}) {
      if (type != vuxTypeVoid && !m_random.OneIn(30)) return type;
    }
    if (m_random.OneIn(8)) return m_random.Pick(kRawOnlyTypes);
    return m_random.OneIn(8) ? vuxDataType{vuxTypeString} : m_random.Pick(kPropTypes);
  }

  std::string MakeValue(vuxDataType type) {
    if (type == vuxTypeString) {
      std::string text(m_random.Below(6), '\0');
      for (char& letter : text) letter = static_cast<char>('a' + m_random.Below(26));
      return text;
    }
    // Random bytes would give a bool values other than 0 and 1.
    if (type == vuxTypeBool) return std::string(1, static_cast<char>(m_random.Below(2)));
    return m_random.Bytes(SizeOf(type));
  }

  void Open() {
    // The index file is removed only while no other handle has the file open.
    const bool losesIndex = IsAlone() && m_random.OneIn(3);
    if (losesIndex) std::filesystem::remove(m_path + "_index");
    Log(losesIndex ? "open without the index file" : "open");
    // The flag is used only with this version, which Rewrite can change between two opens.
    const bool bigEndian = m_bigEndian && m_model.version == vuxVersion4713;
    m_files[Slot()].emplace(m_path, vuxOpenModeOpenOrCreate,
                            bigEndian ? uint32_t{vuxOpenFlagBigEndian} : 0, m_model.version);
  }

  void Close() {
    Log("close");
    m_files[Slot()]->Close();
    m_files[Slot()].reset();
    m_model.Close(m_handle);
    // Minimum buffer sizes are shared by the handles through the model's objects, so they last
    // until the final one is closed.
    if (IsAlone()) m_model.ForgetSettings();
  }

  void CloseAll() {
    for (int other = 0; other < kHandleCnt; ++other) {
      m_handle = other;
      if (m_files[Slot()]) Close();
    }
  }

  // Nothing when the call is refused for a good reason.
  std::optional<Target> Get(const Name& name) {
    const std::string path = name.path();
    const bool strict = m_random.OneIn(IsClaimedByOther() ? 2 : 20);  // which a claim does not stop
    // Worked out before the model changes, since CreateOrGet would make the name held. Strict
    // creation also refuses a name that the buffer has, which the plain form returns.
    const bool isRefused =
        m_model.IsCreationRefused(m_handle, name) || (strict && m_model.Holds(m_handle, name));
    uint32_t id = vuxNoId;
    const int32_t code =
        (strict ? VuxObjCreateU_NT : VuxObjCreateOrGetU_NT)(path.c_str(), handle(), &id);
    Log((strict ? "create " : "get ") + path + " -> " + std::to_string(code));
    // A claim by another handle comes first: the plain form then fails for any name, even one that
    // would be refused anyway.
    if (IsClaimedByOther() && !strict) {
      EXPECT_EQ(code, vuxErrFileClaimed);
    } else {
      EXPECT_EQ(code, isRefused ? vuxErrPathExists : vuxOk);
    }
    if (code != vuxOk) return {};
    // The model follows only a call that succeeded, so a refused one leaves both sides as they
    // were.
    return Target{id, &m_model.CreateOrGet(m_handle, name)};
  }

  void Create() { Get(PickName()); }

  void AppendTo(const Name& name, uint32_t count) {
    const auto target = Get(name);
    if (!target) return;
    const vuxDataType type = PickType(*target->copy);
    Log("append " + std::to_string(count) + " of type " + std::to_string(type));
    std::vector<std::string> values(count);
    // One entry more than needed, so that the array has an address even for zero strings.
    std::vector<const char*> texts(count + 1);
    std::string bytes;
    for (uint32_t i = 0; i < count; ++i) {
      // Kept twice: joined for the numeric call, and apart for the model and the string call. The
      // vector has its full size already, so the pointers in texts stay valid.
      bytes += values[i] = MakeValue(type);
      texts[i] = values[i].c_str();
    }
    EXPECT_EQ(type == vuxTypeString
                  ? VuxObjRawSetStringU_NT(type, count, texts.data(), nullptr, handle(), target->id)
                  : VuxObjRawSet_NT(type, bytes.data(), count, handle(), target->id),
              Model::Append(*target->copy, type, values));
  }

  void Append() {
    const Name name = PickChannel();
    AppendTo(name, PickCount(5));
  }

  // The same layout, flush after flush, with a change now and then.
  void LogRepeatedly() {
    std::vector<Name> channels(1 + m_random.Below(3));
    for (Name& name : channels) name = PickChannel();
    const uint32_t count = 1 + m_random.Below(3);
    for (uint32_t round = m_random.Below(5); round != 0; --round) {
      // A count of zero still gets the object and sets a type other than string, but adds no
      // values, which changes the layout of this round.
      for (const Name& name : channels) AppendTo(name, m_random.OneIn(12) ? 0 : count);
      if (m_random.OneIn(6)) SetPropOn(m_random.Pick(channels));
      FlushInMode(m_random.Pick({0U, 0U, 0U, 2U}));
    }
  }

  void SetPropOn(const Name& objName) {
    const auto target = Get(objName);
    if (!target) return;
    const std::string name = m_random.Pick({"p", "q"});
    // A bool has just two values, so setting the same value again is common.
    const vuxDataType type =
        m_random.OneIn(2) ? vuxDataType{vuxTypeBool} : m_random.Pick(kPropTypes);
    const std::string value = MakeValue(type);
    Log("set " + name + " of type " + std::to_string(type));
    VuxPropSetU(name.c_str(), type, value.c_str(), handle(), target->id);
    target->copy->staged.props[name] = {type, value};
  }

  void SetProp() { SetPropOn(PickName()); }

  void Rename() {
    const Name name = PickHeldName();
    // The root has no name to change.
    const auto target = name == Name{} ? std::nullopt : Get(name);
    if (!target) return;
    // For a channel, changing the group means moving it.
    const bool changesGroup = name.isGroup() || m_random.OneIn(2);
    Name newName = name;
    std::string& part = changesGroup ? newName.group : newName.channel;
    bool isRefused = false;
    // An unusable name is drawn again three times in four. The rest go through, so refusals and
    // renames to the same name are tried too.
    do {  // mostly until one is free
      part = m_random.Pick(changesGroup ? kGroups : kChannels);
      isRefused = m_model.IsRenameRefused(m_handle, *target->copy, newName);
    } while ((isRefused || newName == name) && !m_random.OneIn(4));

    const char* prop = changesGroup ? "QY_UpdateGroupName" : "QY_UpdateChannelName";
    const bool isMove = changesGroup && name.isChannel();
    // The plain property replaces the last part of the path, so it cannot express a move to
    // another group.
    if (m_model.version == vuxVersion4713 && !isMove && m_random.OneIn(2)) prop = "name";
    const int32_t code = VuxPropSetU_NT(prop, vuxTypeString, part.c_str(), handle(), target->id);
    Log("rename to " + newName.path() + " -> " + std::to_string(code));
    const bool otherIsPending = AnyOther(
        [&](size_t other) { return VuxFileBufIsTransactionPending(m_files[other]->handle()); });
    // Another handle's pending data stops a real rename before its name is judged, so isRefused
    // does not matter here. A rename to the same name gets past this.
    if (otherIsPending && !(newName == name)) {
      EXPECT_EQ(code, vuxErrTransactionPending);
      return;
    }
    // Renames to the same name are left out, as they would make the share of successful ones look
    // better.
    if (!(newName == name)) ++(code == vuxOk ? m_tally.renames : m_tally.refusedRenames);
    EXPECT_EQ(code, isRefused ? vuxErrPathExists : vuxOk);
    if (code == vuxOk) m_model.Rename(m_handle, *target->copy, newName);
  }

  // Renames on top of one another, once the other handles are out of the way.
  void Reorganize() {
    const int renaming = m_handle;
    for (m_handle = 0; m_handle < kHandleCnt; ++m_handle) {
      // Pending data in another handle would make each rename below fail, so the others are
      // flushed by force.
      if (m_handle != renaming && m_files[Slot()]) FlushInMode(vuxFlushForce);
    }
    // The loop used m_handle to steer FlushInMode, so it is put back for the calls below.
    m_handle = renaming;
    for (uint32_t i = 2 + m_random.Below(7); i != 0; --i) {
      (this->*m_random.Pick({&Sequence::Rename, &Sequence::Rename, &Sequence::Rename,
                             &Sequence::Create, &Sequence::Append}))();
    }
  }

  bool FlushInMode(uint32_t mode) {
    Log("flush " + std::to_string(mode));
    const int32_t code = VuxFileBufFlush_NT(mode, handle());
    // The library flushes first, because the model asks it through the lambda which finished
    // copies it still holds. The id stays -1 if the path is not in the buffer.
    EXPECT_EQ(code, m_model.Flush(m_handle, mode != vuxFlushPending, [&](const Name& name) {
      int32_t id = -1;
      VuxFileBufGetObjIdFromPathU(name.path().c_str(), handle(), &id);
      return id != -1;
    }));
    // Also done after a failed flush, which must leave the buffer as it was.
    CompareBuffer();
    // What caused the mismatch is still staged and would meet the next flush.
    if (code != vuxOk) Clear();
    if (m_random.OneIn(6)) Compare();
    return code == vuxOk;
  }

  void Flush() { FlushInMode(m_random.Pick({0U, 0U, 0U, 1U, 2U, 3U})); }

  void CompareBuffer() { ExpectBufferHolds(handle(), m_model.buffer(m_handle), m_random); }

  void Compare() {
    const FileContents expected = m_model.GetFlushed();
    ExpectFreshOpensRead(m_path, expected, m_random);
    // With renames waiting, the names in the file and in the buffer differ, so only the fresh
    // opens above are compared.
    if (IsClaimedByOther() || m_model.HasRenames(m_handle)) return;
    TestFile reader(m_path, vuxOpenModeRead);
    ExpectReads(reader, expected, m_random);
    // The model does not know the order of properties.
    if (!expected.empty() && !m_model.HasUnwrittenObjects() && m_random.OneIn(4)) {
      ExpectSameAsFreshOpen(reader);
    }
    // Reading through this handle empties its buffer, which would lose staged data.
    if (VuxFileBufIsTransactionPending(handle())) return;
    Log("read everything");
    ExpectReads(*m_files[Slot()], expected, m_random);
    // Keeps the model in step with the buffer that reading has just emptied.
    m_model.Clear(m_handle);
  }

  void DoSomethingRare() {
    (this->*m_random.Pick({&Sequence::SetMinBufSize, &Sequence::SetMinBufSize, &Sequence::Clear,
                           &Sequence::Load, &Sequence::Load, &Sequence::Close, &Sequence::Rewrite,
                           &Sequence::Interleave, &Sequence::Interleave}))();
  }

  void SetMinBufSize() {
    const auto target = Get(PickName());
    if (!target) return;
    const uint32_t size = m_random.Below(7);
    Log("minimum buffer size " + std::to_string(size));
    VuxObjRawMinBufSizeSet(size, handle(), target->id);
    // Set on the object and not on the copy, so it counts for all handles. Zero leaves the
    // decision to the group or the root.
    target->copy->object->minBufSize = size;
  }

  void Clear() {
    Log("clear");
    VuxFileBufClear(handle());
    m_model.Clear(m_handle);
  }

  // The copies stay in the buffer, where other handles make them outdated.
  void Load() {
    if (IsClaimedByOther() || VuxFileBufIsTransactionPending(handle())) return;
    Log("load");
    m_files[Slot()]->Load();
    m_model.LoadAll(m_handle);
  }

  // Declares some channels, and returns them in the order of their ids.
  std::vector<Model::Object*> DeclareColumns(uint32_t rowCnt) {
    std::map<uint32_t, Model::Object*> byId;
    for (uint32_t i = 1 + m_random.Below(3); i != 0; --i) {
      const auto target = Get(PickChannel());
      if (!target || byId.count(target->id)) continue;
      // A type that the file has is kept, since another would make the flush fail.
      vuxDataType type = target->copy->object->contents.type;
      if (type == vuxTypeVoid) type = PickType(*target->copy);
      // Rows are built from values of fixed size, which strings lack.
      if (type == vuxTypeString) continue;
      VuxObjSetIdx(type, 0, 1, rowCnt, 1 + m_random.Below(3), handle(), target->id);
      target->copy->staged.type = type;
      byId[target->id] = target->copy->object;
    }
    std::vector<Model::Object*> columns;
    // The map is sorted by id. Objects are returned and not copies, because the flush after each
    // block may remove a copy.
    for (const auto& [id, object] : byId) columns.push_back(object);
    return columns;
  }

  void Interleave() {
    if (m_model.version != vuxVersion4713 || IsClaimedByOther()) return;
    // Starts with nothing staged, so the values of a block are exactly its rows.
    if (!FlushInMode(vuxFlushForce)) return;
    const std::vector<Model::Object*> columns = DeclareColumns(1 + m_random.Below(3));
    for (uint32_t block = columns.empty() ? 0 : 1 + m_random.Below(3); block != 0; --block) {
      if (m_random.OneIn(3)) SetProp();
      const uint32_t rowCnt = 1 + PickCount(7);
      Log("block of " + std::to_string(rowCnt) + " rows");
      std::string rows;
      for (uint32_t row = 0; row < rowCnt; ++row) {
        for (Model::Object* column : columns) {
          // Looked up anew for each value, as the last flush may have dropped the copy; a new one
          // has no type until the next line gives it one.
          Contents& staged = m_model.CreateOrGet(m_handle, column->name).staged;
          if (staged.type == vuxTypeVoid) staged.type = column->contents.type;
          // The same bytes go to the model by channel and to the block by row. A one-byte and a
          // two-byte column with two rows give 1 + 2 + 1 + 2 = 6 bytes.
          rows += staged.values.emplace_back(MakeValue(staged.type));
        }
      }
      // Passed as plain bytes, so the count is the size of the block and not its number of rows.
      VuxSgmtRawSet(vuxTypeU8, static_cast<uint32_t>(rows.size()), rows.data(), handle(),
                    m_random.Below(2));
      FlushInMode(m_random.Pick({1U, 2U}));
    }
  }

  void Rewrite() {
    // These calls take the file by its path, and the model may remove objects only when no buffer
    // points at them.
    CloseAll();
    if (m_model.GetFlushed().empty()) return;
    const std::string temp = m_dir / "temp";
    const uint32_t kind = m_random.Below(3);
    Log(std::array{"defragment", "delete values", "convert"}[kind]);
    if (kind == 0) VuxFileDefragmentU(m_path.c_str(), temp.c_str());
    if (kind == 1) DeleteValues(temp);
    if (kind == 2) {
      // The log has grown since any earlier conversion, so the name is new and overwrites no
      // property that an earlier one moved.
      const std::string newName = "name " + std::to_string(m_calls.size());
      // The model goes first, because its version is then the target for the library.
      m_model.ConvertToOtherVersion(newName);
      VuxFileFormatConvertU(m_path.c_str(), temp.c_str(), m_model.version, newName.c_str());
    }
    ExpectFreshOpensRead(m_path, m_model.GetFlushed(), m_random);
  }

  void DeleteValues(const std::string& temp) {
    const Name channel = PickChannel();
    const char* channelName = channel.channel.c_str();
    const bool wholeGroup = m_random.OneIn(2);
    const bool fromEnd = m_random.OneIn(2);
    const bool keepObjects = m_random.OneIn(2);
    // The largest count stands for more than a channel can have, so it loses everything.
    const uint32_t count = m_random.OneIn(5) ? UINT32_MAX : 1 + m_random.Below(8);
    Log((wholeGroup ? Name{channel.group, ""} : channel).path() + " loses " +
        std::to_string(count) + (fromEnd ? " at the end" : " at the start") +
        (keepObjects ? " and stays" : ""));
    // A group needs no object of its own here, only a channel in it, but a single channel must
    // exist itself.
    const bool exists = m_model.HasGroup(channel.group) && (wholeGroup || m_model.Find(channel));
    EXPECT_EQ(
        VuxFileDataDeleteU_NT(m_path.c_str(), temp.c_str(), channel.group.c_str(), &channelName,
                              wholeGroup ? 0 : 1, fromEnd, count, keepObjects, 0, 0, 0, 0),
        exists ? vuxOk : vuxErrObjectNotFound);
    if (!exists) return;
    // The bool is the length of the vector: one channel, or none, which the model takes as the
    // whole group.
    m_model.DeleteValues(channel.group, std::vector<std::string>(!wholeGroup, channel.channel),
                         fromEnd, count, keepObjects);
  }

  const TempDir m_dir{GetFastFolder()};
  const std::string m_path = m_dir / "run.vuxo";
  // Declared ahead of m_model and m_bigEndian, which draw from it while they are initialized;
  // moving it below them would read it too early.
  Random m_random;
  Tally& m_tally;
  Model m_model;
  const bool m_bigEndian;
  std::array<std::optional<TestFile>, kHandleCnt> m_files;
  int m_handle = 0;
  std::string m_calls;
};

TEST(Model, EveryWayOfReadingGivesWhatWasFlushed) {
  const uint64_t firstSeed = GetSetting("VUXO_SEED", 1);
  const uint64_t runCnt = GetSetting("VUXO_RUNS", 250);
  Tally tally;
  for (uint64_t seed = firstSeed; seed < firstSeed + runCnt; ++seed) {
    Sequence sequence(seed, tally);
    // Each seed has its own folder, file and model, so the seed in the message is enough to repeat
    // a failure alone.
    const int32_t code = CodeOf([&] { sequence.Run(); });
    ASSERT_TRUE(code == vuxOk && !HasFailure())
        << "code " << code << " with VUXO_SEED=" << seed << " after\n"
        << sequence.calls();
  }
  // Sequences in which most renames are refused would show little.
  EXPECT_TRUE(runCnt < 10 || tally.renames > tally.refusedRenames);
}

}  // namespace
}  // namespace vuxo::test
