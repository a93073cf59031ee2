// The exported functions beside the bare system calls. Opening and closing are included.
#include <algorithm>
#include <memory>

#include "bench/floors.h"
#include "bench/harness.h"

namespace vuxo::bench {
namespace {

using Values = std::vector<double>;
using Reader = std::function<void(const std::string& path, Values& values)>;

Recording LargeFlushes(bool interleaved = false) {
  return RecordingOfSize(256 * kMiB, interleaved);
}
Recording SmallFlushes() { return {Scaled(50'000), 16}; }

void ReadEachChannel(const std::string& path, Values& values) {
  ReadOneByOne(path, values, kChannelCnt);
}
void ReadFirstChannel(const std::string& path, Values& values) { ReadOneByOne(path, values, 1); }

void CheckFile(const std::string& path, const Recording& recording) {
  Values values(size_t{kChannelCnt} * recording.valueCnt());
  ReadAllAtOnce(path, values);
  recording.CheckValues(values);
}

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
  const auto values = std::make_shared<Values>(valueCnt);
  const auto time = [=](const Reader& reader) {
    std::fill(values->begin(), values->end(), -1.0);
    return Seconds([&] { reader(path, *values); });
  };
  return {[=] {
            const double seconds = time(read);
            check(*values);
            return seconds;
          },
          [=] { return time(floor); }};
}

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
      Check(values[i] == GetCount(i) * kSlope + kIntercept);
    }
  });
}

Comparison CompareDefragmentation() {
  const Recording recording = LargeFlushes();
  const std::string path = ScratchPath("fragmented.vuxo");
  const std::string copyPath = ScratchPath("copy");
  const auto timeOnFreshFile = [=](const std::function<void()>& action) {
    RemoveFiles(path);
    RemoveFiles(copyPath);
    recording.Write(path);
    return Seconds(action);
  };
  return {[=] {
            const double seconds =
                timeOnFreshFile([&] { VuxFileDefragmentU(path.c_str(), copyPath.c_str()); });
            CheckFile(path, recording);
            return seconds;
          },
          [=] { return timeOnFreshFile([&] { CopyBare(path, copyPath); }); }};
}

}  // namespace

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
  AddRatio("read 16 Mi 16-bit values through a linear scale", 3, CompareScaledReads);
  AddRatio("defragment 256 MiB", 1.5, CompareDefragmentation);
  AddRatio("write 256 MiB big-endian", kNoLimit,
           [] { return CompareWrites(LargeFlushes(), vuxOpenFlagBigEndian); });
  AddRatio("read 256 MiB big-endian channel by channel", kNoLimit, [] {
    return CompareReads(LargeFlushes(), ReadEachChannel, ReadBare, kChannelCnt,
                        vuxOpenFlagBigEndian);
  });
}

}  // namespace vuxo::bench
