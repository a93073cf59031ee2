// Each script runs again and again, with its first, second, third... file operation or allocation
// failing, until it gets through without meeting the fault.
#include "source/foundation/scope_guard.h"
#include "tests/faults/faulty_run.h"
#include "tests/support/random.h"

namespace vuxo::test {
namespace {

constexpr int32_t kNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr const char* kTexts[] = {"one", "", "a text that is too long to be kept in place"};
constexpr uint32_t kAdvFlags = vuxOpenFlagBigEndian | vuxOpenFlagAdv | vuxOpenFlagAdvHandle;
constexpr const char* kLongName = "/'a group with a long name'/'c'";

uint32_t Open(FaultyRun& run, uint32_t mode, uint32_t flags = 0,
              uint32_t version = vuxVersion4713) {
  uint32_t handle = vuxNoId;
  CALL(VuxFileOpenExU, run.path(), mode, flags, version, &handle);
  run.Own(handle);
  return handle;
}

// Used as an argument of other calls, so it is made, and may meet the fault, before the outer call
// begins.
uint32_t Obj(FaultyRun& run, uint32_t handle, const char* path) {
  uint32_t id = vuxNoId;
  CALL(VuxObjCreateOrGetU, path, handle, &id);
  return id;
}

void Append(FaultyRun& run, uint32_t handle, const char* path, uint32_t count) {
  CALL(VuxObjRawSet, vuxTypeI32, kNumbers, count, handle, Obj(run, handle, path));
}

void SetText(FaultyRun& run, uint32_t handle, const char* path, const char* name,
             const char* text) {
  CALL(VuxPropSetU, name, vuxTypeString, text, handle, Obj(run, handle, path));
}

void Declare(FaultyRun& run, uint32_t handle, const char* path, bool interleaved) {
  CALL(VuxObjSetIdx, vuxTypeI32, 0U, 1U, uint64_t{2}, interleaved, handle, Obj(run, handle, path));
}

// Not part of the script: these calls do not fail.
void SeeEverything(FaultyRun& run) { run.See(TestFile(run.path(), vuxOpenModeRead).Snapshot()); }

// Prepares through TestFile and not through CALL, so the fault is not armed here and counts only
// the uses in the script's own calls.
void MakeSource(FaultyRun& run, uint32_t version = vuxVersion4713) {
  TestFile file(run.path(), vuxOpenModeCreateNew, 0, version);
  file.SetProp("/'g'", "place", "cellar");
  int32_t scale = 0;
  VuxScaleCreateLinear(vuxScaleInputRaw, file.handle(), file.Obj("/'g'/'scaled'"), &scale, 2, 1);
  for (int32_t flush = 0; flush < 2; ++flush) {
    file.Append<int32_t>("/'g'/'c'", {flush, 10 + flush});
    file.Append<int16_t>("/'g'/'scaled'", {1, 2, 3});
    file.Append<std::string>("/'s'/'texts'", {kTexts[2], "x"});
    file.Flush();
  }
}

void WriteInEveryMode(FaultyRun& run) {
  const uint32_t file = Open(run, vuxOpenModeCreateNew);
  SetText(run, file, "/", "operator", kTexts[2]);
  int32_t scale = 0;
  CALL(VuxScaleCreateLinear, vuxScaleInputRaw, file, Obj(run, file, "/'g'/'c'"), &scale, 2.0, 1.0);
  CALL(VuxObjRawMinBufSizeSet, 5U, file, Obj(run, file, "/'g'/'slow'"));
  // Seven rounds give the channel c 21 values. Only the three rounds of mode 0 append to slow,
  // which brings the values appended to it to 2, 4 and 6, so they pass the 5 set above in the last
  // of these rounds.
  for (const uint32_t mode : {0U, 0U, 2U, 2U, 0U, 1U, 3U}) {
    Append(run, file, "/'g'/'c'", 3);
    CALL(VuxObjRawSetStringA, vuxTypeString, 3U, kTexts, nullptr, file, Obj(run, file, kLongName));
    if (mode == 0) Append(run, file, "/'g'/'slow'", 2);
    CALL(VuxFileBufFlush, mode, file);
  }
  SeeEverything(run);
  run.Close(file);
}

void WriteAtRandom(FaultyRun& run, uint64_t seed) {
  // Each choice comes from the seed. The script must make the same calls at each fault point, or
  // its outcome could not be compared with the usual one.
  Random random(seed);
  const uint32_t flags = random.OneIn(3) ? uint32_t{vuxOpenFlagBigEndian} : 0;
  const uint32_t version = flags == 0 && random.OneIn(2) ? vuxVersion4712 : vuxVersion4713;
  // A braced list is evaluated from left to right, so the first open creates the file that the
  // second one needs.
  const uint32_t files[] = {Open(run, vuxOpenModeOpenOrCreate, flags, version),
                            Open(run, vuxOpenModeReadWrite)};
  for (int flush = 0; flush < 6; ++flush) {
    const uint32_t file = files[random.OneIn(4)];
    Append(run, file, "/'g'/'a'", 2);
    if (random.OneIn(3)) Append(run, file, kLongName, 1 + random.Below(3));
    if (random.OneIn(4)) SetText(run, file, "/'g'", "note", kTexts[random.Below(3)]);
    if (random.OneIn(4)) {
      const std::string name = "renamed in flush " + std::to_string(flush);
      SetText(run, file, "/'g'/'a'", random.Pick({"QY_UpdateChannelName", "QY_UpdateGroupName"}),
              name.c_str());
    }
    CALL(VuxFileBufFlush, random.Below(4), file);
  }
  run.Close(files[1]);
  run.Close(files[0]);
}

void AppendToUntidyFile(FaultyRun& run) {
  MakeSource(run);
  WriteWholeFile(run.path(), ReadWholeFile(run.path()) + std::string(300, '\0'));
  const uint32_t file = Open(run, vuxOpenModeReadWrite);  // whose index is now stale
  run.AllowDestruction();                                 // of the zeros
  Append(run, file, "/'g'/'c'", 1);
  CALL(VuxFileBufFlush, vuxFlushPending, file);
  run.Close(file);
}

// A file that cannot be looked at must not pass for one that is not there.
void OpenWhatExists(FaultyRun& run) {
  // The refusal must come whether or not the fault strikes in it; the run checks only that the
  // call fails and leaves both files alone.
  MakeSource(run);
  uint32_t file = vuxNoId;
  run.ExpectRefusal("VuxFileOpenU",
                    [&] { return VuxFileOpenU_NT(run.path(), vuxOpenModeCreateNew, 0, &file); });

  // Only the data file is copied, so the copy has no index beside it. Were the open to take it for
  // missing and start a new file, the snapshot would differ from the usual one.
  const std::string bare = run.dir() / "bare";
  std::filesystem::copy_file(run.path(), bare);
  CALL(VuxFileOpenU, bare.c_str(), vuxOpenModeOpenOrCreate, 0U, &file);
  run.See(TestFile(file).Snapshot());
}

void RenameThroughTwoHandles(FaultyRun& run) {
  MakeSource(run, vuxVersion4712);
  const uint32_t reader = Open(run, vuxOpenModeRead);
  uint32_t status = 0;
  CALL(VuxFileBufRead, 0U, &status, reader);
  const uint32_t writer = Open(run, vuxOpenModeReadWrite);
  Append(run, writer, "/'g'/'c'", 1);
  SetText(run, writer, "/'g'/'c'", "QY_UpdateChannelName", "a channel with a long name");
  // Later calls must use the names given here: g becomes h and then the long name, and s becomes
  // new through its channel.
  SetText(run, writer, "/'g'", "QY_UpdateGroupName", "h");
  SetText(run, writer, "/'s'/'texts'", "QY_UpdateGroupName", "new");
  SetText(run, writer, "/'h'", "QY_UpdateGroupName", "a group with a long name");
  CALL(VuxFileBufFlush, vuxFlushPending, writer);
  // Cleared before it is flushed, so this name must not turn up in the snapshot.
  SetText(run, writer, "/'new'", "QY_UpdateGroupName", "given up");
  CALL(VuxFileBufClear, writer);
  SeeEverything(run);
  CALL(VuxFileBufClear, reader);
  VuxFileClose(reader);
  run.Close(writer);
}

void WriteInterleaved(FaultyRun& run, uint32_t flags) {
  const uint32_t file = Open(run, vuxOpenModeReplace, flags);
  Declare(run, file, "/'g'/'a'", true);
  Declare(run, file, "/'g'/'b'", true);
  for (const uint32_t size : {32U, 8U, 24U}) {
    CALL(VuxSgmtRawSet, vuxTypeI32, size, kNumbers, file, size != 8);
    CALL(VuxFileBufFlush, size == 8 ? vuxFlushFinish : vuxFlushPending, file);
  }
  SeeEverything(run);
  run.Close(file);
}

void WriteAdvanced(FaultyRun& run) {
  const uint32_t file = Open(run, vuxOpenModeReplace, kAdvFlags);
  const auto writeSegment = [&](const char* second, uint32_t size) {
    Declare(run, file, "/'g'/'a'", false);
    Declare(run, file, second, false);
    CALL(VuxAdvFlushBufedMetaData, false, file);
    CALL(VuxAdvWriteRawData, kNumbers, size, 0U, file);
  };
  writeSegment("/'g'/'b'", 48);
  writeSegment("/'g'/'c'", 32);
  // The two channels of a segment are declared alike and share its bytes evenly, so a has 6 values
  // in the first segment and 4 in the second. Value 8 lies in the second, and the next segment
  // starts in the midst of it.
  CALL(VuxAdvSetNextFilePos, int64_t{8}, vuxSeekFromStart, true, file, Obj(run, file, "/'g'/'a'"));
  writeSegment("/'g'/'d'", 16);
  run.Close(file);
}

void OverwriteAndTruncate(FaultyRun& run) {
  const uint32_t file = Open(run, vuxOpenModeReplace, kAdvFlags);
  for (const char* path : {"/'g'/'a'", "/'g'/'b'", "/'g'/'c'"}) {
    Declare(run, file, path, false);
    CALL(VuxAdvFlushBufedMetaData, false, file);
    CALL(VuxAdvWriteRawData, kNumbers, 48U, 0U, file);
  }
  const auto goToValue = [&](int64_t value, bool forWrite) {
    uint32_t status = 0;
    int32_t id = -1;
    CALL(VuxFileBufRead, 0U, &status, file);
    CALL(VuxFileBufGetObjIdFromPathU, "/'g'/'a'", file, &id);
    CALL(VuxAdvSetNextFilePos, value, vuxSeekFromStart, forWrite, file, static_cast<uint32_t>(id));
  };
  run.AllowDestruction();
  // A segment holds 12 values in 48 bytes. Value 10 starts at byte 40, so 16 bytes reach byte 56,
  // 8 past the end of the segment.
  goToValue(10, true);
  CALL(VuxAdvWriteRawData, kNumbers, 16U, 0U, file);  // over the second lead-in
  // Value 8 starts at byte 32, and 24 bytes end at 56 again: the numbers 9 and 10 still stand,
  // followed by the 1, 2, 3 and 4 just written.
  goToValue(8, false);
  char bytes[24] = {};
  void* buffer = bytes;
  CALL(VuxAdvReadRawData, &buffer, 24U, 0U, file);
  run.See(bytes, sizeof bytes);

  goToValue(4, true);
  run.Call("VuxAdvFileClose", [&] {
    // Once the file is cut, the handle goes even when the rest fails.
    const int32_t code = VuxAdvFileClose_NT(true, 0, file);
    return code == vuxErrBadHandle ? vuxOk : code;
  });
  if (run.hasStruck()) {
    EXPECT_EQ(TestFile(run.path(), vuxOpenModeRead).Read<int32_t>("/'g'/'a'").size(), 4U);
    // Ended skips the comparison with the usual outcome; after a fault only the length of the
    // channel is checked.
    throw FaultyRun::Ended();
  }
}

void KeepInMemoryAndDump(FaultyRun& run) {
  const std::string source = run.dir() / "source.vuxo";
  MakeSource(run);
  // Frees the run's own path for the dump, which is moved there at the end so that the outcome is
  // taken from it.
  std::filesystem::rename(run.path(), source);
  uint32_t file = vuxNoId;
  CALL(VuxFileOpenInMemU, "image", true, source.c_str(), uint64_t{0}, &file);
  run.Own(file);
  Append(run, file, "/'g'/'c'", 4);
  CALL(VuxFileBufFlush, vuxFlushFinish, file);
  const std::string dump = run.dir() / "dump.vuxo";
  // An index that belongs to other data; the dump has to remove it, or it would lie beside a file
  // that it does not describe.
  WriteWholeFile(dump + "_index", "of an earlier file");
  CALL(VuxFileInMemDumpToDiskU, file, dump.c_str(), true);
  EXPECT_FALSE(Exists(dump + "_index"));
  std::filesystem::rename(dump, run.path());
  VuxFileClose(file);
}

void ReadInEveryWay(FaultyRun& run, bool withIndex) {
  MakeSource(run);
  if (!withIndex) std::filesystem::remove(run.path() + std::string("_index"));
  uint32_t version = 0;
  uint8_t isFragmented = 0;
  CALL(VuxFileVersionGetU, run.path(), &version);
  CALL(VuxIsDefragmentNeededU, run.path(), &isFragmented, uint64_t{0}, 1.0, uint64_t{1});
  run.See(std::to_string(version) + std::to_string(isFragmented));

  const uint32_t file = Open(run, vuxOpenModeRead);
  uint32_t status = 0;
  CALL(VuxFileBufFilterAddU, "g", vuxFilterChannelsOfGroup, file);
  CALL(VuxFileBufIteratorSetU, vuxIteratorByGroup, nullptr, file);
  CALL(VuxFileBufReadEx, 0U, &status, file);
  CALL(VuxFileBufIteratorSetU, vuxIteratorNone, nullptr, file);

  // The two channels of g hold 4 and 6 values. Zeroed, because whole arrays are noted and an
  // element that no read fills must be the same in each run.
  double values[2][6] = {};
  void* const buffers[] = {values[0], values[1]};
  CALL(VuxFileBufReadMulti, buffers, uint64_t{1}, 6U, file);
  run.See(values, sizeof values);
  uint32_t count = 6;
  CALL(VuxObjRawGet, values[0], 0U, &count, file, 0U, 1U);
  run.See(values, sizeof values);

  // The filter let only the channels of g through, so it has to go and the file be read again
  // before the texts in s can be found.
  CALL(VuxFileBufFilterClear, file);
  CALL(VuxFileBufRead, 0U, &status, file);
  int32_t id = -1;
  CALL(VuxFileBufGetObjIdFromPathU, "/'s'/'texts'", file, &id);
  char** texts = nullptr;
  uint32_t* lengths = nullptr;
  CALL(VuxObjRawGetStringA, &texts, &lengths, 1U, &count, file, static_cast<uint32_t>(id), 1U);
  run.See(testing::PrintToString(TakeTexts(texts, lengths, count)));
  char* text = nullptr;
  vuxDataType type = vuxTypeVoid;
  CALL(VuxPropGetInfoA, &text, &type, file, static_cast<uint32_t>(id), 0U);
  run.See(TakeText(text));
  CALL(VuxPropGetA, &text, file, static_cast<uint32_t>(id), 0U);
  run.See(TakeText(text));
  CALL(VuxFileBufListChannelNamesU, &texts, &count, file);
  run.See(testing::PrintToString(TakeTexts(texts, nullptr, count)));
  run.Close(file);
}

void Defragment(FaultyRun& run) {
  MakeSource(run);
  const std::string temp = run.dir() / "temp";
  // The same file under a different spelling, which a comparison of the two strings would not
  // notice.
  const std::string otherSpelling = run.dir() / "./run.vuxo";
  run.ExpectRefusal("VuxFileDefragmentU",
                    [&] { return VuxFileDefragmentU_NT(run.path(), otherSpelling.c_str()); });
  // The link points to a file that is not there. Writing through it would create bystander, so
  // temp has to be replaced, not followed.
  std::filesystem::create_symlink(run.dir() / "bystander", temp);
  CALL(VuxFileDefragmentU, run.path(), temp.c_str());
  EXPECT_FALSE(Exists(run.dir() / "bystander"));
}

// Values that were deleted twice would show.
void DeleteAcrossDevices(FaultyRun& run) {
  MakeSource(run);
  const TempDir otherDevice(GetFastFolder());
  const std::string temp = otherDevice / "temp";
  const uint64_t unused = 0;
  gSystem.separatesFolders = true;
  // gSystem is shared by all runs, so the guard also resets the flag when a call ends the run by
  // throwing.
  const ScopeGuard oneDevice([] { gSystem.separatesFolders = false; });
  CALL(VuxFileDataDeleteU, run.path(), temp.c_str(), "g", nullptr, 0, 0U, uint64_t{1}, true, unused,
       unused, unused, unused);
}

void Convert(FaultyRun& run) {
  MakeSource(run, vuxVersion4712);
  const std::string temp = run.dir() / "temp";
  CALL(VuxFileFormatConvertU, run.path(), temp.c_str(), vuxVersion4713, nullptr);
}

struct Script {
  std::string name;
  std::function<void(FaultyRun& run)> play;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the bytes of
// the struct.
void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

// Plays one script over and over, each time in a fresh FaultyRun with a folder of its own. SetUp
// plays it once without a fault to learn the usual outcome, which later runs that reach the end
// must match.
class Faults : public testing::TestWithParam<Script> {
 protected:
  // Whether the fault has struck.
  bool ExpectUsualOutcome(const Fault& fault, Response response = Response::kRepeat) {
    FaultyRun run(fault, response);
    try {
      GetParam().play(run);
      if (m_usualOutcome.empty()) m_usualOutcome = run.GetOutcome();
      EXPECT_EQ(run.GetOutcome(), m_usualOutcome);
    } catch (const FaultyRun::Ended&) {
    } catch (const vuxException& error) {
      ADD_FAILURE() << "what was left gives error " << error.code;
    }
    // The run still exists here, so handles that it has not dropped would count: each way out of a
    // script must have closed them.
    EXPECT_EQ(ValueFrom(VuxOpenFilesGetCnt), 0U);
    EXPECT_EQ(gSystem.openFileCnt, 0);
    EXPECT_FALSE(HasFailure()) << "fault after " << fault.usesBefore << " uses, "
                               << (fault.persists ? "persisting" : "once") << ", in\n"
                               << run.calls();
    // False ends the sweep, either because the script got through without the fault or because
    // something failed.
    return run.hasStruck() && !HasFailure();
  }

  // The fault waits for more uses than a script makes, so it does not strike.
  void SetUp() override { ExpectUsualOutcome({Resource::kFiles, UINT64_MAX}); }

  // VUXO_FAULT_STEP=n tries every nth point only.
  void Sweep(Resource resource, Response response) {
    const uint64_t step = GetSetting("VUXO_FAULT_STEP", 1);
    int pointCnt = 0;
    for (const bool persists : {false, true}) {
      if (HasFailure()) return;
      // A script that makes 40 uses can be struck at 0 to 39; with a step of 3 the loop tries 0, 3
      // and so on up to 39 and ends at 42.
      for (uint64_t uses = 0; ExpectUsualOutcome({resource, uses, persists}, response);
           uses += step) {
        ++pointCnt;
      }
    }
    // Without this, a script that never uses the resource would pass untested.
    EXPECT_GT(pointCnt, 0);
    RecordProperty("points", pointCnt);
  }

 private:
  std::string m_usualOutcome;
};

TEST_P(Faults, OfFileOperations) { Sweep(Resource::kFiles, Response::kRepeat); }

TEST_P(Faults, OfFileOperationsThatEndTheWork) { Sweep(Resource::kFiles, Response::kGiveUp); }

TEST_P(Faults, OfAllocations) { Sweep(Resource::kMemory, Response::kRepeat); }

TEST_P(Faults, ShortTransfersChangeNothing) {
  // SetUp took the usual outcome with whole transfers, so this run is held against that. The flag
  // is global and has to be cleared for the tests that follow.
  gSystem.halvesTransfers = true;
  ExpectUsualOutcome({Resource::kFiles, UINT64_MAX});
  gSystem.halvesTransfers = false;
}

// VUXO_RUNS=n adds n random scripts, from VUXO_SEED on.
std::vector<Script> ListScripts() {
  std::vector<Script> scripts = {
      {"WriteInEveryMode", WriteInEveryMode},
      {"AppendToUntidyFile", AppendToUntidyFile},
      {"OpenWhatExists", OpenWhatExists},
      {"RenameThroughTwoHandles", RenameThroughTwoHandles},
      {"InterleaveLittleEndian", [](FaultyRun& run) { WriteInterleaved(run, 0); }},
      {"InterleaveBigEndian", [](FaultyRun& run) { WriteInterleaved(run, vuxOpenFlagBigEndian); }},
      {"WriteAdvanced", WriteAdvanced},
      {"OverwriteAndTruncate", OverwriteAndTruncate},
      {"KeepInMemoryAndDump", KeepInMemoryAndDump},
      {"ReadWithIndex", [](FaultyRun& run) { ReadInEveryWay(run, true); }},
      {"ReadWithoutIndex", [](FaultyRun& run) { ReadInEveryWay(run, false); }},
      {"Defragment", Defragment},
      {"DeleteAcrossDevices", DeleteAcrossDevices},
      {"Convert", Convert}};
  for (uint64_t i = 0; i < GetSetting("VUXO_RUNS", 1); ++i) {
    // VUXO_RUNS=3 with VUXO_SEED=5 adds Seed5, Seed6 and Seed7. The seed is captured by value, as
    // the loop is over when the script is played.
    const uint64_t seed = GetSetting("VUXO_SEED", 1) + i;
    scripts.push_back(
        {"Seed" + std::to_string(seed), [seed](FaultyRun& run) { WriteAtRandom(run, seed); }});
  }
  return scripts;
}

INSTANTIATE_TEST_SUITE_P(Each, Faults, testing::ValuesIn(ListScripts()),
                         [](const auto& script) { return script.param.name; });

}  // namespace
}  // namespace vuxo::test
