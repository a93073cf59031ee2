// The memory that the library takes beside the caller's buffers, metadata included.
#include <malloc.h>

#include <cstring>
#include <optional>

#include "bench/data_files.h"
#include "bench/harness.h"

namespace vuxo::bench {
namespace {

constexpr double kLimitMiB = 16;
constexpr uint64_t kFileSize = 1024 * kMiB;
constexpr uint32_t kStringsPerFlush = 8192;
constexpr size_t kStringSize = 60;    // 64 bytes with its end offset
constexpr double kSegmentLimit = 48;  // bytes

// The peak spans both ways of reading, so the hungrier one sets the figure.
double MeasureReads(bool interleaved) {
  const std::string path = ScratchPath("numbers.vuxo");
  const Recording recording = RecordingOfSize(kFileSize, interleaved);
  recording.Write(path);
  // Filling the vector touches its pages before PeakMiB takes its baseline. Otherwise the gigabyte
  // of results would count as memory of the library.
  std::vector<double> values(size_t{kChannelCnt} * recording.valueCnt(), -1.0);
  const double peak = PeakMiB([&] {
    ReadOneByOne(path, values, kChannelCnt);
    ReadAllAtOnce(path, values);
  });
  recording.CheckValues(values);
  return peak;
}

double MeasureScaledRead() {
  const std::string path = ScratchPath("counts.vuxo");
  const uint32_t valueCnt = Scaled(kFileSize / sizeof(int16_t));
  WriteScaledCounts(path, valueCnt);
  // Each 2-byte count becomes an 8-byte double, so a quarter of the counts fills a vector of the
  // file's size. ReadOneByOne derives its count from that vector and reads just this first
  // quarter.
  std::vector<double> values(valueCnt / 4, -1.0);  // as large as the file
  const double peak = PeakMiB([&] { ReadOneByOne(path, values, 1); });
  // Count 1 must arrive scaled: 1 * 0.25 - 3 = -2.75.
  Check(values[1] == GetCount(1) * kSlope + kIntercept);
  return peak;
}

// Returns the number of flushes.
uint32_t WriteStrings(const std::string& path) {
  const std::string text(kStringSize, 's');
  // All the pointers lead to the same text, so staging 8,192 strings needs only one in the
  // caller's memory.
  const std::vector<const char*> texts(kStringsPerFlush, text.c_str());
  // The 4 is the end offset of a string. 1 GiB / (8192 * 64) gives 2,048 flushes, or 32 with
  // --quick.
  const uint32_t flushCnt = Scaled(kFileSize / (kStringsPerFlush * (kStringSize + 4)));
  const File file(path, vuxOpenModeCreateNew);
  for (uint32_t flush = 0; flush < flushCnt; ++flush) {
    VuxObjRawSetStringU(vuxTypeString, kStringsPerFlush, texts.data(), nullptr, file.handle(),
                        file.Obj(GetChannelPath(0)));
    file.Flush();
  }
  return flushCnt;
}

// The strings are the caller's memory, so the caller takes them a window at a time.
double MeasureStringReads() {
  const std::string path = ScratchPath("strings.vuxo");
  const uint32_t flushCnt = WriteStrings(path);
  return PeakMiB([&] {
    // Opened inside the measured action, so that the metadata counts too.
    const File file(path, vuxOpenModeRead);
    for (uint64_t flush = 0; flush < flushCnt; ++flush) {
      char** texts = nullptr;
      uint32_t count = kStringsPerFlush;
      VuxObjRawGetString64U(&texts, nullptr, flush * kStringsPerFlush, &count, file.handle(),
                            file.Find(GetChannelPath(0)), /*fromFile=*/1);
      // The count is tested first, so that texts[count - 1] is looked at only when the full window
      // has arrived.
      Check(count == kStringsPerFlush && std::strlen(texts[count - 1]) == kStringSize);
      // The strings go before the array, which holds the pointers to them. Freeing both in each
      // round keeps about half a MiB of text alive instead of the whole gigabyte.
      for (uint32_t i = 0; i < count; ++i) VuxMemFree(reinterpret_cast<void**>(&texts[i]));
      VuxMemFree(reinterpret_cast<void**>(&texts));
    }
  });
}

// A deletion names a group, which must be an object of the file.
void AddGroupObj(const std::string& path) {
  const File file(path, vuxOpenModeReadWrite);
  file.Obj("/'Measurement'");
  file.Flush();
}

double MeasureRewrites(const std::string& path) {
  // Done ahead of PeakMiB, so opening and flushing the file here stays out of the figure.
  AddGroupObj(path);
  const std::string temp = ScratchPath("temp");
  // One peak covers all three calls, so the result is the highest of them and not their sum.
  return PeakMiB([&] {
    VuxFileDefragmentU(path.c_str(), temp.c_str());
    VuxFileDataDeleteU(path.c_str(), temp.c_str(), "Measurement", nullptr, 0, /*fromEnd=*/0,
                       /*count=*/1000, /*keepObjects=*/1, 0, 0, 0, 0);
    VuxFileFormatConvertU(path.c_str(), temp.c_str(), vuxVersion4712, nullptr);
  });
}

double GetAllocatedMiB() {
  const struct mallinfo2 heap = mallinfo2();
  // Bytes in use within the heap plus those in blocks that malloc has mapped separately. Unlike
  // resident memory, this leaves out freed memory that the heap keeps.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB;
}

double MeasureLoggerGrowth(bool interleaved) {
  const Recording recording(Scaled(200'000), 16, interleaved);
  const File file(ScratchPath("log.vuxo"), vuxOpenModeCreateNew);
  // The first flushes may allocate what later ones reuse. They run before the baseline, so the
  // figure shows only what keeps growing with further flushes of the same shape.
  for (int flush = 0; flush < 10; ++flush) recording.WriteOneFlush(file);
  const double before = GetAllocatedMiB();
  for (uint32_t flush = 0; flush < recording.flushCnt(); ++flush) recording.WriteOneFlush(file);
  // Evaluated before `file` is destroyed, so whatever the writer still holds is included.
  return GetAllocatedMiB() - before;
}

// Bytes for each channel and segment of a long run of the logger: what the writer holds after it,
// what a reader holds once it has opened the file, and the most that a defragmentation takes.
struct SegmentCosts {
  double writer;
  double reader;
  double rewrite;
};

const SegmentCosts& MeasureSegmentCosts() {
  // Three benchmarks each report one of these costs. The first to run measures them all, and the
  // others take the kept result, so they need no files from its folder.
  static std::optional<SegmentCosts> costs;
  if (costs) return *costs;
  const uint32_t flushCnt = Scaled(kLoggerFlushCnt);
  // A full run has 4 * 400,000 = 1,600,000 pairs of channel and segment, so the limit of 48 bytes
  // corresponds to about 73 MiB.
  const auto perSegment = [&](double mib) { return mib * kMiB / (kLoggerChannelCnt * flushCnt); };
  const std::string path = ScratchPath("logger.vuxo");
  costs.emplace();

  double before = GetAllocatedMiB();
  {
    const File file(path, vuxOpenModeCreateNew);
    for (uint32_t flush = 0; flush < flushCnt; ++flush) {
      StageLoggerValues(file, flush);
      file.Flush();
    }
    // Must be taken inside the block: the end of the scope closes the file.
    costs->writer = perSegment(GetAllocatedMiB() - before);
  }
  // A new baseline, taken after the writer is closed, so that its memory does not enter the
  // reader's share.
  before = GetAllocatedMiB();
  {
    const File file(path, vuxOpenModeRead);
    costs->reader = perSegment(GetAllocatedMiB() - before);
  }
  const std::string temp = ScratchPath("temp");
  // A rewrite has released its file by the time it returns, so heap use before and after would
  // miss what it took meanwhile. This cost therefore comes from the resident peak.
  costs->rewrite = perSegment(PeakMiB([&] { VuxFileDefragmentU(path.c_str(), temp.c_str()); }));
  return *costs;
}

}  // namespace

void AddMemoryBenchmarks() {
  AddMemory("memory: read 1 GiB", kLimitMiB, [] { return MeasureReads(false); });
  AddMemory("memory: read 1 GiB interleaved", kLimitMiB, [] { return MeasureReads(true); });
  AddMemory("memory: scaled read into 1 GiB", kLimitMiB, MeasureScaledRead);
  AddMemory("memory: read 1 GiB of strings", kLimitMiB, MeasureStringReads);
  AddMemory("memory: the three rewrites of 1 GiB", kLimitMiB, [] {
    const std::string path = ScratchPath("numbers.vuxo");
    // The file is complete and the Recording destroyed before MeasureRewrites begins, so neither
    // the writing nor the chunk adds to the peak.
    RecordingOfSize(kFileSize).Write(path);
    return MeasureRewrites(path);
  });
  AddMemory("memory: the three rewrites of 1 GiB of strings", kLimitMiB, [] {
    const std::string path = ScratchPath("strings.vuxo");
    WriteStrings(path);
    return MeasureRewrites(path);
  });
  // With a limit of 0, a single byte more in use after the run than before it counts as a miss.
  AddMemory("memory: growth over 200,000 flushes", 0, [] { return MeasureLoggerGrowth(false); });
  AddMemory("memory: the same, interleaved", 0, [] { return MeasureLoggerGrowth(true); });
  AddFigure("memory: writer, each channel and segment of 400,000", kSegmentLimit, " B",
            [] { return MeasureSegmentCosts().writer; });
  AddFigure("memory: reader, each channel and segment of 400,000", kSegmentLimit, " B",
            [] { return MeasureSegmentCosts().reader; });
  AddFigure("memory: defragmentation, each channel and segment of 400,000", kSegmentLimit, " B",
            [] { return MeasureSegmentCosts().rewrite; });
}

}  // namespace vuxo::bench
