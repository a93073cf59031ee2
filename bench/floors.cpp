/*
 * Reads, writes, scales and copies data files with POSIX calls, bypassing the library. The reading
 * functions count back from the end of the file to find the raw data, so they need no knowledge of
 * what precedes it. ForEachBlock streams that tail through one buffer, while PickBare and
 * ScaleBare supply the loop that runs on each block.
 */
#include "bench/floors.h"

#include <fcntl.h>
#include <unistd.h>

#include "bench/harness.h"

namespace vuxo::bench {
namespace {

// Must stay a multiple of a row of kChannelCnt doubles: PickBare takes each block to begin with
// channel 0. Here a block holds 4,096 rows of 64 bytes.
constexpr size_t kBlockSize = size_t{256} * 1024;

class BareFile {
 public:
  // A failed open leaves -1 in m_fd. The next seek, read or write then fails, and its Check ends
  // the run.
  BareFile(const std::string& path, int flags) : m_fd(open(path.c_str(), flags, 0600)) {}
  BareFile(const BareFile&) = delete;
  ~BareFile() { close(m_fd); }

  void SeekToLast(size_t size) const {
    Check(lseek(m_fd, -static_cast<off_t>(size), SEEK_END) >= 0);
  }
  size_t Read(void* bytes, size_t size) const {
    const ssize_t got = read(m_fd, bytes, size);
    Check(got >= 0);
    return static_cast<size_t>(got);
  }
  void Write(const void* bytes, size_t size) const {
    Check(write(m_fd, bytes, size) == static_cast<ssize_t>(size));
  }

 private:
  int m_fd;
};

// Hands the file's last `count` values of type T to `use(block, first, blockCnt)`.
template <typename T, typename Use>
void ForEachBlock(const std::string& path, size_t count, Use use) {
  const BareFile file(path, O_RDONLY);
  file.SeekToLast(count * sizeof(T));
  std::vector<T> block(kBlockSize / sizeof(T));
  // `first` advances by a full block whatever the read returned, so only the last read may be
  // short. 40,000 doubles come as 32,768 and 7,232.
  for (size_t first = 0; first < count; first += block.size()) {
    use(block.data(), first, file.Read(block.data(), kBlockSize) / sizeof(T));
  }
}

}  // namespace

void WriteBare(const std::string& path, const Recording& recording) {
  const BareFile file(path, O_WRONLY | O_CREAT | O_EXCL);
  for (uint32_t flush = 0; flush < recording.flushCnt(); ++flush) {
    file.Write(recording.chunk().data(), recording.chunkSize());
  }
}

void ReadBare(const std::string& path, std::vector<double>& values) {
  const BareFile file(path, O_RDONLY);
  const size_t size = values.size() * sizeof(double);
  file.SeekToLast(size);
  Check(file.Read(values.data(), size) == size);
}

void PickBare(const std::string& path, std::vector<double>& values, uint32_t channelCnt) {
  const size_t rowCnt = values.size() / channelCnt;
  ForEachBlock<double>(path, rowCnt * kChannelCnt,
                       [&](const double* block, size_t first, size_t count) {
                         for (size_t channel = 0; channel < channelCnt; ++channel) {
                           // A block with `first` = 32,768 starts at row 4,096, so channel 1
                           // continues at values[rowCnt + 4096] and takes block[1], block[9] and
                           // so on.
                           double* to = &values[channel * rowCnt + first / kChannelCnt];
                           for (size_t i = channel; i < count; i += kChannelCnt) *to++ = block[i];
                         }
                       });
}

void ScaleBare(const std::string& path, std::vector<double>& values) {
  ForEachBlock<int16_t>(path, values.size(), [&](const int16_t* block, size_t first, size_t count) {
    double* to = &values[first];
    for (size_t i = 0; i < count; ++i) to[i] = block[i] * kSlope + kIntercept;
  });
}

void CopyBare(const std::string& path, const std::string& copyPath) {
  const BareFile from(path, O_RDONLY);
  // O_EXCL makes the open fail if the copy already exists, so callers need a fresh path. The loop
  // below ends when a read returns 0, at the end of the file.
  const BareFile to(copyPath, O_WRONLY | O_CREAT | O_EXCL);
  std::vector<char> block(kBlockSize);
  while (const size_t size = from.Read(block.data(), block.size())) to.Write(block.data(), size);
}

}  // namespace vuxo::bench
