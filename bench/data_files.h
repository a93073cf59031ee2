// The files that the benchmarks write and read, through the exported functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/vuxo.h"

namespace vuxo::bench {

inline constexpr uint32_t kChannelCnt = 8;

class File {
 public:
  File(const std::string& path, uint32_t mode, uint32_t flags = 0);
  File(const File&) = delete;
  ~File() { VuxFileClose_NT(m_handle); }

  uint32_t handle() const { return m_handle; }

  // Finds or creates an object. Every object of a file that is opened for reading is there.
  uint32_t Obj(const std::string& objPath) const;
  uint32_t Find(const std::string& objPath) const;

  // Expects all `count` values to be there.
  void Read(uint32_t id, uint64_t first, uint32_t count, void* values) const;
  void Flush() const { VuxFileBufFlush(vuxFlushPending, m_handle); }

 private:
  uint32_t m_handle = vuxNoId;
};

std::string GetChannelPath(uint32_t channel);

// Removes a data file and its index file.
void RemoveFiles(const std::string& path);

// kChannelCnt channels of doubles, each getting the same `valuesPerFlush` values in every flush.
class Recording {
 public:
  Recording(uint32_t flushCnt, uint32_t valuesPerFlush, bool interleaved = false);

  uint32_t flushCnt() const { return m_flushCnt; }
  uint32_t valueCnt() const { return m_flushCnt * m_valuesPerFlush; }  // of one channel
  const std::vector<double>& chunk() const { return m_chunk; }
  size_t chunkSize() const { return m_chunk.size() * sizeof(double); }

  void WriteOneFlush(const File& file) const;
  void Write(const std::string& path, uint32_t flags = 0) const;

  // `values` holds the first `channelCnt` channels, one after the other.
  void CheckValues(const std::vector<double>& values, uint32_t channelCnt = kChannelCnt) const;

 private:
  double GetValue(uint32_t channel, uint32_t value) const { return channel * 1e6 + value; }

  uint32_t m_flushCnt;
  uint32_t m_valuesPerFlush;
  bool m_interleaved;
  std::vector<std::string> m_paths;
  std::vector<double> m_chunk;
};

// A logger whose channels get 2 and 3 values in turn, so that every flush writes a segment.
inline constexpr uint32_t kLoggerChannelCnt = 4;
inline constexpr uint32_t kLoggerFlushCnt = 400'000;
void StageLoggerValues(const File& file, uint32_t flush);

// 8,192 values a channel in each flush.
Recording RecordingOfSize(uint64_t bytes, bool interleaved = false);

// Both open the file, and fill `values` with equal shares of its channels.
void ReadOneByOne(const std::string& path, std::vector<double>& values, uint32_t channelCnt);
void ReadAllAtOnce(const std::string& path, std::vector<double>& values);

// One channel of 16-bit values with a linear scale.
inline constexpr double kSlope = 0.25;
inline constexpr double kIntercept = -3;
inline int16_t GetCount(uint32_t value) { return static_cast<int16_t>(value % 8192); }
void WriteScaledCounts(const std::string& path, uint32_t valueCnt);

}  // namespace vuxo::bench
