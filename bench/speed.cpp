// The exported functions beside the bare system calls. Opening and closing are included.
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/floors.h"
#include "bench/harness.h"

namespace vuxo::bench {
namespace {

using Values = std::vector<double>;
using Reader = std::function<void(const std::string& path, Values& values)>;

// The default of separate channels suits the plain reads and writes. Only CompareInterleavedReads
// asks for the interleaved layout.
Recording LargeFlushes(bool interleaved = false) {
  return RecordingOfSize(256 * kMiB, interleaved);
}
Recording SmallFlushes() { return {Scaled(50'000), 16}; }

// Fixes the channel count so that the function fits Reader, which has no parameter for it.
void ReadEachChannel(const std::string& path, Values& values) {
  ReadOneByOne(path, values, kChannelCnt);
}
void ReadFirstChannel(const std::string& path, Values& values) { ReadOneByOne(path, values, 1); }

// Reads the whole file back and compares it with the recording. Callers run it after their clock
// has stopped, so its cost stays out of the result.
void CheckFile(const std::string& path, const Recording& recording) {
  // Widened to size_t before the multiplication, so that the product is not limited to 32 bits.
  Values values(size_t{kChannelCnt} * recording.valueCnt());
  ReadAllAtOnce(path, values);
  recording.CheckValues(values);
}

// The first function times the library and the second the bare calls. They run after this one has
// returned, so they hold copies of the path, the recording and the flags. Both use the same path,
// and each removes the files of the run before it outside the timed part.
Comparison CompareWrites(const Recording& recording, uint32_t flags = 0) {
  const std::string path = ScratchPath("written.vuxo");
  return {[=] {
            RemoveFiles(path);
            const double seconds = Seconds([&] { recording.Write(path, flags); });
            CheckFile(path, recording);
            return seconds;
          },
          [=] {
            RemoveFiles(path);
            return Seconds([&] { WriteBare(path, recording); });
          }};
}

// Both read into the same memory, which has been touched before.
Comparison CompareReads(const std::string& path, size_t valueCnt, const Reader& read,
                        const Reader& floor, const std::function<void(const Values&)>& check) {
  // Shared, because both returned functions use the buffer after this one has returned.
  const auto values = std::make_shared<Values>(valueCnt);
  const auto time = [=](const Reader& reader) {
    // Clears what the last run read, so that a reader that delivers nothing cannot pass the check
    // with old values. This happens before the clock starts.
    std::fill(values->begin(), values->end(), -1.0);
    return Seconds([&] { reader(path, *values); });
  };
  // Only the library's values are checked, after the timing. The floor's are not.
  return {[=] {
            const double seconds = time(read);
            check(*values);
            return seconds;
          },
          [=] { return time(floor); }};
}

// Writes the file once, while the comparison is being built, so neither side's time includes it.
// `channelCnt` has to match what `read` fills: with ReadFirstChannel and a larger count, the rest
// of the buffer would still hold -1.
Comparison CompareReads(const Recording& recording, const Reader& read, const Reader& floor,
                        uint32_t channelCnt = kChannelCnt, uint32_t flags = 0) {
  const std::string path = ScratchPath("read.vuxo");
  recording.Write(path, flags);
  return CompareReads(path, size_t{channelCnt} * recording.valueCnt(), read, floor,
                      [=](const Values& values) { recording.CheckValues(values, channelCnt); });
}

Comparison CompareInterleavedReads(const Reader& read, uint32_t channelCnt) {
  const Reader pick = [=](const std::string& path, Values& values) {
    PickBare(path, values, channelCnt);
  };
  return CompareReads(LargeFlushes(/*interleaved=*/true), read, pick, channelCnt);
}

Comparison CompareScaledReads() {
  const std::string path = ScratchPath("counts.vuxo");
  const uint32_t valueCnt = Scaled(16 * kMiB);
  WriteScaledCounts(path, valueCnt);
  return CompareReads(path, valueCnt, ReadFirstChannel, ScaleBare, [](const Values& values) {
    for (uint32_t i = 0; i < values.size(); ++i) {
      // Compared exactly, without a tolerance, so the library has to round as this expression
      // does.
      Check(values[i] == GetCount(i) * kSlope + kIntercept);
    }
  });
}

Comparison CompareDefragmentation() {
  const Recording recording = LargeFlushes();
  const std::string path = ScratchPath("fragmented.vuxo");
  const std::string copyPath = ScratchPath("copy");
  // Writes the fragmented file anew for each run, before the clock starts. Otherwise a second run
  // would begin with the file that the first one had already rewritten.
  const auto timeOnFreshFile = [=](const std::function<void()>& action) {
    RemoveFiles(path);
    RemoveFiles(copyPath);
    recording.Write(path);
    return Seconds(action);
  };
  return {[=] {
            const double seconds =
                timeOnFreshFile([&] { VuxFileDefragmentU(path.c_str(), copyPath.c_str()); });
            // The result is expected at the original path, not at the copy's.
            CheckFile(path, recording);
            return seconds;
          },
          [=] { return timeOnFreshFile([&] { CopyBare(path, copyPath); }); }};
}

// A logger that flushes every row of 500 channels, one value of each, into a version-4712 file:
// each flush is a segment, and each value a chunk with an index of its own.
constexpr uint32_t kRowChannelCnt = 500;
constexpr uint32_t kSegmentRowCnt = 200;

// Gives each cell its own value as long as there are fewer than a million rows: channel 3, row 7
// holds 3000007. A value that lands in the wrong channel or row therefore fails the check.
double GetRowValue(uint32_t channel, uint32_t row) { return channel * 1e6 + row; }

void WriteRowsIn4712(const std::string& path, uint32_t rowCnt, bool isRowEachFlush) {
  RemoveFiles(path);
  uint32_t handle = vuxNoId;
  VuxFileOpenExU(path.c_str(), vuxOpenModeCreateNew, 0, vuxVersion4712, &handle);
  for (uint32_t row = 0; row < rowCnt; ++row) {
    for (uint32_t channel = 0; channel < kRowChannelCnt; ++channel) {
      uint32_t id = vuxNoId;
      // Asked for in every row, because a flush releases the objects and their ids with them.
      VuxObjCreateOrGetU(GetChannelPath(channel).c_str(), handle, &id);
      const double value = GetRowValue(channel, row);
      VuxObjRawSet(vuxTypeDouble, &value, 1, handle, id);
    }
    // With 200 rows this flushes 200 times or once. The last row is flushed in both cases, since
    // closing does not flush.
    if (isRowEachFlush || row + 1 == rowCnt) VuxFileBufFlush(vuxFlushPending, handle);
  }
  VuxFileClose(handle);
}

// The read of all channels at once, with the file open already.
Work TimeReadOfRows(const std::string& path, uint32_t rowCnt) {
  // The returned function shares ownership of the file, which keeps it open between runs.
  const auto file = std::make_shared<const File>(path, vuxOpenModeRead);
  const auto values = std::make_shared<Values>(size_t{kRowChannelCnt} * rowCnt);
  return [=] {
    std::fill(values->begin(), values->end(), -1.0);
    std::vector<void*> buffers;
    // One pointer for each channel, `rowCnt` values apart: with 200 rows they point at values 0,
    // 200, 400 and so on up to 99800.
    for (size_t first = 0; first < values->size(); first += rowCnt) {
      buffers.push_back(&(*values)[first]);
    }
    const double seconds =
        Seconds([&] { VuxFileBufReadMulti(buffers.data(), 0, rowCnt, file->handle()); });
    for (size_t i = 0; i < values->size(); ++i) {
      // Undoes that layout: with 200 rows, value 401 is channel 2, row 1, and must be 2000001.
      Check((*values)[i] ==
            GetRowValue(static_cast<uint32_t>(i / rowCnt), static_cast<uint32_t>(i % rowCnt)));
    }
    return seconds;
  };
}

Comparison CompareReadsOfRowSegments() {
  // At least one row, as with none the writer would never flush and the check would compare
  // nothing.
  const uint32_t rowCnt = std::max(Scaled(kSegmentRowCnt), 1U);
  const std::string rowsPath = ScratchPath("rows.vuxo");
  const std::string onePath = ScratchPath("one segment.vuxo");
  WriteRowsIn4712(rowsPath, rowCnt, /*isRowEachFlush=*/true);
  WriteRowsIn4712(onePath, rowCnt, /*isRowEachFlush=*/false);
  // Here the floor is the library too, reading the same values from a single segment. The ratio
  // shows what the many segments cost.
  return {TimeReadOfRows(rowsPath, rowCnt), TimeReadOfRows(onePath, rowCnt)};
}

}  // namespace

// Each comparison is passed as a function, because building one can already write large files, as
// CompareReads does.
void AddSpeedBenchmarks() {
  AddRatio("write 256 MiB", 1.4, [] { return CompareWrites(LargeFlushes()); });
  AddRatio("write 50,000 small flushes", 5, [] { return CompareWrites(SmallFlushes()); });
  AddRatio("read 256 MiB channel by channel", 1.25,
           [] { return CompareReads(LargeFlushes(), ReadEachChannel, ReadBare); });
  AddRatio("read 256 MiB, all channels at once", 1.5,
           [] { return CompareReads(LargeFlushes(), ReadAllAtOnce, ReadBare); });
  AddRatio("read the small flushes, all channels at once", 4,
           [] { return CompareReads(SmallFlushes(), ReadAllAtOnce, ReadBare); });
  AddRatio("read one channel of 256 MiB interleaved", 1.5,
           [] { return CompareInterleavedReads(ReadFirstChannel, 1); });
  AddRatio("read all channels of 256 MiB interleaved", 1.5,
           [] { return CompareInterleavedReads(ReadAllAtOnce, kChannelCnt); });
  AddRatio("read 500 channels from 200 version-4712 segments, against one", 8,
           CompareReadsOfRowSegments);
  AddRatio("read 16 Mi 16-bit values through a linear scale", 3, CompareScaledReads);
  AddRatio("defragment 256 MiB", 1.5, CompareDefragmentation);
  // The floor gets no flags and writes just what it does in the first entry, so the ratio includes
  // the cost of the byte order.
  AddRatio("write 256 MiB big-endian", kNoLimit,
           [] { return CompareWrites(LargeFlushes(), vuxOpenFlagBigEndian); });
  AddRatio("read 256 MiB big-endian channel by channel", kNoLimit, [] {
    return CompareReads(LargeFlushes(), ReadEachChannel, ReadBare, kChannelCnt,
                        vuxOpenFlagBigEndian);
  });
}

}  // namespace vuxo::bench
