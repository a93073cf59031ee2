// Calls that leave a file complete on the device when they return. Each runs while its changes to
// the files are recorded; then the power is lost, and all that had not reached the device with it.
#include <functional>

#include "tests/faults/device.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

constexpr uint32_t kAdvFlags = vuxOpenFlagBigEndian | vuxOpenFlagAdv | vuxOpenFlagAdvHandle;

void Declare(TestFile& file, const std::string& path) {
  VuxObjSetIdx(vuxTypeI32, 0, 1, 1, false, file.handle(), file.Obj(path));
}

// The file is opened big-endian, so each value goes out highest byte first: 1 becomes 00 00 00 01.
// Values run from `first` to first + count - 1, and 3000 of them make 12000 bytes.
void WriteValues(TestFile& file, int32_t first, int32_t count) {
  std::string bytes;
  for (int32_t value = first; value < first + count; ++value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  }
  VuxAdvWriteRawData(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, file.handle());
}

// The header has to be flushed before the values, which carry no description of their own.
void WriteSegment(TestFile& file, const std::string& path, int32_t count) {
  Declare(file, path);
  VuxAdvFlushBufedMetaData(false, file.handle());
  WriteValues(file, 1, count);
}

// Returns the call that writes the header, two values into the channel of `over`.
std::function<void()> MoveBackAndWriteHeader(TestFile& file, const std::string& over,
                                             const std::string& path) {
  // Two values into the channel is 8 bytes past its start, so the new header lands on values
  // already written.
  VuxAdvSetNextFilePos(2, vuxSeekFromStart, true, file.handle(), file.Load(over));
  VuxFileBufClear(file.handle());
  Declare(file, path);
  // Only this flush is recorded; the move and the declaration are done by then. The lambda holds a
  // reference, so the file must outlive it.
  return [&file] { VuxAdvFlushBufedMetaData(false, file.handle()); };
}

struct Call {
  const char* name;
  // Prepares the file and returns the call, which is recorded.
  std::function<std::function<void()>(const std::string& path, std::optional<TestFile>& file)>
      prepare;
};

const Call kCalls[] = {
    {"a dump of a file in memory",
     [](const std::string& path, std::optional<TestFile>& file) -> std::function<void()> {
       uint32_t handle = vuxNoId;
       // Nothing exists at `path` yet: the dump has to bring both the contents and the name to the
       // device.
       VuxFileOpenInMemU("run.vuxo", false, nullptr, 0, &handle);
       file.emplace(handle);
       file->Append<int32_t>("/'g'/'c'", {1, 2, 3});
       file->Flush(vuxFlushFinish);
       return [&file, path] { VuxFileInMemDumpToDiskU(file->handle(), path.c_str(), false); };
     }},
    {"an advanced header written over the end of the file",
     [](const std::string& path, std::optional<TestFile>& file) -> std::function<void()> {
       file.emplace(path, vuxOpenModeCreateNew, kAdvFlags);
       WriteSegment(*file, "/'g'/'a'", 3000);
       return MoveBackAndWriteHeader(*file, "/'g'/'a'", "/'g'/'b'");
     }},
    {"an advanced header written over the middle of the file",
     [](const std::string& path, std::optional<TestFile>& file) -> std::function<void()> {
       file.emplace(path, vuxOpenModeCreateNew, kAdvFlags);
       WriteSegment(*file, "/'g'/'a'", 3000);
       // This second segment puts more of the file behind the spot that is written over.
       WriteSegment(*file, "/'g'/'b'", 1);
       return MoveBackAndWriteHeader(*file, "/'g'/'a'", "/'g'/'c'");
     }},
};

TEST(PowerLosses, LeaveTheFileOfACallThatWaitsForTheDevice) {
  for (const Call& call : kCalls) {
    SCOPED_TRACE(call.name);
    const TempDir dir(GetFastFolder());
    const std::string path = dir / "run.vuxo";
    std::optional<TestFile> file;
    const std::function<void()> run = call.prepare(path, file);
    Files before;
    // What a prepared file holds before the call counts as being on the device already, so the
    // test judges the call alone.
    if (Exists(path)) before[path] = ReadWholeFile(path);

    // With kWithContents a sync of the new file saves its name too, so the dump can pass without a
    // sync of the folder.
    Device device(NewNames::kWithContents, before);
    for (const FileChange& change : RecordChanges([&](const Changes&) { run(); })) {
      device.Take(change);
    }
    const Files lost = device.LoseUnsynced();
    const std::string written = ReadWholeFile(path);
    // Two empty files would compare equal and prove nothing.
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(lost.count(path) != 0 && lost.at(path) == written)
        << (lost.count(path) != 0 ? std::to_string(lost.at(path).size()) + " bytes" : "no file")
        << " on the device, " << written.size() << " in the file";
  }
}

}  // namespace
}  // namespace vuxo::test
