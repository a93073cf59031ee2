// Time grows in step with the work: the floor of each of these is a tenth of itself, or the same
// number of values in fewer channels. Nor does a flush grow slower with the file that it adds to.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/data_files.h"
#include "bench/harness.h"

namespace vuxo::bench {
namespace {

constexpr double kGrowthLimit = 15;
constexpr double kSlowestFlushLimit = 3;
constexpr double kOpenFileLimit = 1.5;  // one more open, however many files are open
constexpr uint32_t kEarlyFlushCnt = 50'000;

void CheckValueCnt(const std::string& path, uint32_t expected) {
  const File file(path, vuxOpenModeRead);
  uint64_t count = 0;
  VuxObjRawGetCntAll(&count, file.handle(), file.Find(GetChannelPath(0)));
  Check(count == expected);
}

// Makes `count` appends to one channel and then flushes.
template <typename Append>
void AppendSingly(const std::string& path, uint32_t count, Append append) {
  {
    const File file(path, vuxOpenModeCreateNew);
    const uint32_t id = file.Obj(GetChannelPath(0));
    for (uint32_t i = 0; i < count; ++i) append(file.handle(), id);
    file.Flush();
  }
  CheckValueCnt(path, count);
}

void AppendValues(const std::string& path, uint32_t count) {
  const double value = 1.5;
  AppendSingly(path, count, [&](uint32_t handle, uint32_t id) {
    VuxObjRawSet(vuxTypeDouble, &value, 1, handle, id);
  });
}

void AppendStrings(const std::string& path, uint32_t count) {
  const char* text = "valve 7 opened";
  AppendSingly(path, count, [&](uint32_t handle, uint32_t id) {
    VuxObjRawSetStringU(vuxTypeString, 1, &text, nullptr, handle, id);
  });
}

void WriteAndOpenChannels(const std::string& path, uint32_t count) {
  {
    const File file(path, vuxOpenModeCreateNew);
    for (uint32_t channel = 0; channel < count; ++channel) {
      VuxObjRawSet(vuxTypeU32, &channel, 1, file.handle(), file.Obj(GetChannelPath(channel)));
    }
    file.Flush();
  }
  const File file(path, vuxOpenModeRead);
  uint32_t last = 0;
  file.Read(file.Find(GetChannelPath(count - 1)), 0, 1, &last);
  Check(last == count - 1);
}

// No two neighbouring segments have the same number of values. Returns the values of a channel.
uint32_t WriteChangingSegments(const std::string& path, uint32_t count) {
  const File file(path, vuxOpenModeCreateNew);
  uint32_t valueCnt = 0;
  for (uint32_t segment = 0; segment < count; ++segment) {
    std::vector<double> values(1 + segment % 7);
    for (double& value : values) value = valueCnt++;
    for (uint32_t channel = 0; channel < kChannelCnt; ++channel) {
      VuxObjRawSet(vuxTypeDouble, values.data(), static_cast<uint32_t>(values.size()),
                   file.handle(), file.Obj(GetChannelPath(channel)));
    }
    file.Flush();
  }
  return valueCnt;
}

void WriteAndReadSegments(const std::string& path, uint32_t count) {
  const uint32_t valueCnt = WriteChangingSegments(path, count);
  const File file(path, vuxOpenModeRead);
  const uint32_t id = file.Find(GetChannelPath(kChannelCnt - 1));
  double window[4];
  for (uint32_t first = 0; first + 4 <= valueCnt; first += 4) {
    file.Read(id, first, 4, window);
    Check(window[0] == first && window[3] == first + 3);
  }
}

// Many channels that each get one value in every flush: a value of each lies in every row of the
// file. Values read at once from 8,000 of them may cost twice what they cost from 500.
constexpr double kChannelLimit = 2;
constexpr uint32_t kRowCnt = 200;

double GetRowValue(uint32_t channel, uint32_t row) { return channel * 1e6 + row; }

void WriteRows(const std::string& path, uint32_t channelCnt, uint32_t rowCnt) {
  const File file(path, vuxOpenModeCreateNew);
  for (uint32_t row = 0; row < rowCnt; ++row) {
    for (uint32_t channel = 0; channel < channelCnt; ++channel) {
      const double value = GetRowValue(channel, row);
      VuxObjRawSet(vuxTypeDouble, &value, 1, file.handle(), file.Obj(GetChannelPath(channel)));
    }
    file.Flush();
  }
}

// Reads all channels at once, `readCnt` times over and into memory of its own each time. Only the
// reads count.
Work TimeReadsOfRows(uint32_t channelCnt, uint32_t readCnt) {
  const std::string path = ScratchPath(std::to_string(channelCnt) + " channels.vuxo");
  const uint32_t rowCnt = std::max(Scaled(kRowCnt), 1U);
  WriteRows(path, channelCnt, rowCnt);
  const auto file = std::make_shared<const File>(path, vuxOpenModeRead);
  const auto values = std::make_shared<std::vector<double>>(size_t{channelCnt} * readCnt * rowCnt);
  return [=] {
    std::fill(values->begin(), values->end(), -1.0);
    std::vector<void*> buffers;
    for (size_t first = 0; first < values->size(); first += rowCnt) {
      buffers.push_back(&(*values)[first]);
    }
    const double seconds = Seconds([&] {
      for (uint32_t read = 0; read < readCnt; ++read) {
        VuxFileBufReadMulti(&buffers[size_t{read} * channelCnt], 0, rowCnt, file->handle());
      }
    });
    for (size_t i = 0; i < values->size(); ++i) {
      const auto channel = static_cast<uint32_t>(i / rowCnt % channelCnt);
      Check((*values)[i] == GetRowValue(channel, static_cast<uint32_t>(i % rowCnt)));
    }
    return seconds;
  };
}

void AddGrowth(const std::string& name, uint32_t amount,
               void (*work)(const std::string& path, uint32_t count)) {
  const auto timed = [=](uint32_t count) {
    return [=] {
      const std::string path = ScratchPath("growth.vuxo");
      RemoveFiles(path);
      // Both sizes must pay for their pages. The smaller would fit into what the heap has kept.
      malloc_trim(0);
      return Seconds([&] { work(path, count); });
    };
  };
  AddRatio(name + ", against a tenth", kGrowthLimit, [=] {
    return Comparison{timed(Scaled(amount)), timed(Scaled(amount) / 10)};
  });
}

// Each open file keeps two descriptors, for its data and its index.
void RaiseDescriptorLimit(uint32_t fileCnt) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * fileCnt));
  Check(setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= 2 * fileCnt + 64);
}

// The seconds for `count` opens and closes of one more file, while `openCnt` others stay open.
double TimeOneMoreOpen(uint32_t openCnt, uint32_t count) {
  std::vector<std::unique_ptr<File>> open;
  for (uint32_t i = 0; i < openCnt; ++i) {
    open.push_back(std::make_unique<File>(ScratchPath("open " + std::to_string(i) + ".vuxo"),
                                          vuxOpenModeOpenOrCreate));
  }
  const std::string path = ScratchPath("one more.vuxo");
  RemoveFiles(path);
  WriteAndOpenChannels(path, 1);
  return Seconds([&] {
    for (uint32_t i = 0; i < count; ++i) File(path, vuxOpenModeReadWrite);
  });
}

void AddOpenFileGrowth() {
  constexpr uint32_t kFewOpen = 100;
  constexpr uint32_t kManyOpen = 1'000;
  AddRatio("one more open and close with 1,000 files open, against 100", kOpenFileLimit, [] {
    RaiseDescriptorLimit(kManyOpen);
    const uint32_t count = Scaled(5'000);
    return Comparison{[=] { return TimeOneMoreOpen(kManyOpen, count); },
                      [=] { return TimeOneMoreOpen(kFewOpen, count); }};
  });
}

// The seconds of each flush of a long run of the logger.
std::vector<double> TimeFlushes(const std::string& path) {
  const File file(path, vuxOpenModeCreateNew);
  std::vector<double> times(Scaled(kLoggerFlushCnt));
  for (uint32_t flush = 0; flush < times.size(); ++flush) {
    StageLoggerValues(file, flush);
    times[flush] = Seconds([&] { file.Flush(); });
  }
  return times;
}

// The slowest flush of a long run, against the slowest of its first flushes. Of each flush, the
// lower time of two runs counts: a stall of the system falls on some flush of one run, one of the
// library on the same flush of both.
double MeasureSlowestFlush() {
  std::vector<double> times = TimeFlushes(ScratchPath("first.vuxo"));
  const std::vector<double> again = TimeFlushes(ScratchPath("second.vuxo"));
  for (size_t flush = 0; flush < times.size(); ++flush) {
    times[flush] = std::min(times[flush], again[flush]);
  }
  const auto late = times.begin() + Scaled(kEarlyFlushCnt);
  return *std::max_element(late, times.end()) / *std::max_element(times.begin(), late);
}

}  // namespace

void AddGrowthBenchmarks() {
  AddOpenFileGrowth();
  AddGrowth("1,000,000 one-value appends", 1'000'000, AppendValues);
  AddGrowth("200,000 one-string appends", 200'000, AppendStrings);
  AddGrowth("20,000 channels written and opened", 20'000, WriteAndOpenChannels);
  AddGrowth("50,000 changing segments written and read", 50'000, WriteAndReadSegments);
  AddFigure("slowest flush of 400,000 segments, against the slowest of the first 50,000",
            kSlowestFlushLimit, "x", MeasureSlowestFlush);
  AddRatio("8,000 channels of 200 rows read at once, against 500 read 16 times", kChannelLimit, [] {
    return Comparison{TimeReadsOfRows(8'000, 1), TimeReadsOfRows(500, 16)};
  });
}

}  // namespace vuxo::bench
