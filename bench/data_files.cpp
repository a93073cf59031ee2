/*
 * Wraps an open data file in an object that closes it on destruction, and builds the data that
 * goes through it. A Recording computes the values of one flush up front and writes that same
 * chunk again and again, so writing does no arithmetic and CheckValues can derive an expected
 * value from its position alone. The read helpers open the file anew and split the caller's vector
 * evenly among the channels, so the size of the vector decides how much of each channel is read.
 */
#include "bench/data_files.h"

#include <cstdio>

#include "bench/harness.h"

namespace vuxo::bench {

File::File(const std::string& path, uint32_t mode, uint32_t flags) {
  VuxFileOpenExU(path.c_str(), mode, flags, vuxVersion4713, &m_handle);
  uint32_t status = 0;
  // Only the read mode makes this extra call, so timing or measuring the opening of a reader
  // includes it. The other modes, read-write among them, skip it.
  if (mode == vuxOpenModeRead) VuxFileBufRead(0, &status, m_handle);
}

uint32_t File::Obj(const std::string& objPath) const {
  uint32_t id = vuxNoId;
  VuxObjCreateOrGetU(objPath.c_str(), m_handle, &id);
  return id;
}

uint32_t File::Find(const std::string& objPath) const {
  int32_t id = -1;
  VuxFileBufGetObjIdFromPathU(objPath.c_str(), m_handle, &id);
  return static_cast<uint32_t>(id);
}

void File::Read(uint32_t id, uint64_t first, uint32_t count, void* values) const {
  // Goes in as the number wanted and comes back as the number delivered; a short read ends the run
  // through Check.
  uint32_t delivered = count;
  VuxObjRawGet64(values, first, &delivered, m_handle, id, /*fromFile=*/1);
  Check(delivered == count);
}

std::string GetChannelPath(uint32_t channel) {
  return "/'Measurement'/'Channel " + std::to_string(channel) + "'";
}

void RemoveFiles(const std::string& path) {
  // The results are ignored, so a path that was never written may be passed.
  std::remove(path.c_str());
  std::remove((path + "_index").c_str());
}

Recording::Recording(uint32_t flushCnt, uint32_t valuesPerFlush, bool interleaved)
    : m_flushCnt(flushCnt),
      m_valuesPerFlush(valuesPerFlush),
      m_interleaved(interleaved),
      m_chunk(size_t{kChannelCnt} * valuesPerFlush) {
  for (uint32_t channel = 0; channel < kChannelCnt; ++channel) {
    m_paths.push_back(GetChannelPath(channel));
    for (uint32_t i = 0; i < valuesPerFlush; ++i) {
      // Value 3 of channel 2, with 8,192 values a flush, goes to 3 * 8 + 2 = 26 when interleaved
      // and to 2 * 8192 + 3 = 16387 otherwise.
      m_chunk[interleaved ? i * kChannelCnt + channel : channel * valuesPerFlush + i] =
          GetValue(channel, i);
    }
  }
}

void Recording::WriteOneFlush(const File& file) const {
  for (uint32_t channel = 0; channel < kChannelCnt; ++channel) {
    const uint32_t id = file.Obj(m_paths[channel]);
    if (m_interleaved) {
      VuxObjSetIdx(vuxTypeDouble, 0, 1, m_valuesPerFlush, /*interleaved=*/1, file.handle(), id);
    } else {
      VuxObjRawSet(vuxTypeDouble, &m_chunk[size_t{channel} * m_valuesPerFlush], m_valuesPerFlush,
                   file.handle(), id);
    }
  }
  // Interleaved values lie mixed in one block, so the loop only declares each channel's share and
  // the block goes in once, after all of them. It is passed with copy off: m_chunk stays unchanged
  // after the constructor.
  if (m_interleaved) {
    VuxSgmtRawSet(vuxTypeDouble, static_cast<uint32_t>(chunkSize()), m_chunk.data(), file.handle(),
                  /*copy=*/0);
  }
  file.Flush();
}

void Recording::Write(const std::string& path, uint32_t flags) const {
  const File file(path, vuxOpenModeCreateNew, flags);
  for (uint32_t flush = 0; flush < m_flushCnt; ++flush) WriteOneFlush(file);
}

void Recording::CheckValues(const std::vector<double>& values, uint32_t channelCnt) const {
  bool isRight = values.size() == size_t{channelCnt} * valueCnt();
  for (uint32_t i = 0; isRight && i < values.size(); ++i) {
    // With 2 flushes of 8,192 values, valueCnt() is 16,384, so i = 24,579 is channel 1 and value 3
    // of a flush: 1,000,003. Without flushes valueCnt() is 0, but then only an empty vector passes
    // the size test, and nothing is divided.
    isRight = values[i] == GetValue(i / valueCnt(), i % m_valuesPerFlush);
  }
  Check(isRight);
}

void StageLoggerValues(const File& file, uint32_t flush) {
  const double values[] = {1.5, 2.5, 3.5};
  for (uint32_t channel = 0; channel < kLoggerChannelCnt; ++channel) {
    VuxObjRawSet(vuxTypeDouble, values, 2 + flush % 2, file.handle(),
                 file.Obj(GetChannelPath(channel)));
  }
}

Recording RecordingOfSize(uint64_t bytes, bool interleaved) {
  constexpr uint32_t kValuesPerFlush = 8192;
  // Only the number of flushes is scaled, so a quick run keeps the shape of a flush. 1 GiB / (8 *
  // 8192 * 8) gives 2,048 flushes, or 32 with --quick.
  return {Scaled(bytes / (kChannelCnt * kValuesPerFlush * sizeof(double))), kValuesPerFlush,
          interleaved};
}

void ReadOneByOne(const std::string& path, std::vector<double>& values, uint32_t channelCnt) {
  const File file(path, vuxOpenModeRead);
  const auto count = static_cast<uint32_t>(values.size() / channelCnt);
  for (uint32_t channel = 0; channel < channelCnt; ++channel) {
    file.Read(file.Find(GetChannelPath(channel)), 0, count, &values[size_t{channel} * count]);
  }
}

void ReadAllAtOnce(const std::string& path, std::vector<double>& values) {
  const File file(path, vuxOpenModeRead);
  const size_t count = values.size() / kChannelCnt;
  std::vector<void*> buffers;
  for (size_t channel = 0; channel < kChannelCnt; ++channel) {
    buffers.push_back(&values[channel * count]);
  }
  VuxFileBufReadMulti(buffers.data(), 0, static_cast<uint32_t>(count), file.handle());
}

void WriteScaledCounts(const std::string& path, uint32_t valueCnt) {
  std::vector<int16_t> counts(8192);
  for (uint32_t i = 0; i < counts.size(); ++i) counts[i] = GetCount(i);
  const File file(path, vuxOpenModeCreateNew);
  int32_t scale = 0;
  VuxScaleCreateLinear(vuxScaleInputRaw, file.handle(), file.Obj(GetChannelPath(0)), &scale, kSlope,
                       kIntercept);
  // Writes whole blocks, so the count is rounded up: 10,000 becomes 16,384. As GetCount repeats
  // after 8,192 values too, the value at position p is GetCount(p) across all blocks.
  for (size_t written = 0; written < valueCnt; written += counts.size()) {
    VuxObjRawSet(vuxTypeI16, counts.data(), static_cast<uint32_t>(counts.size()), file.handle(),
                 file.Obj(GetChannelPath(0)));
    file.Flush();
  }
}

}  // namespace vuxo::bench
