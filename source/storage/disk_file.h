#pragma once

#include "source/storage/file_handle.h"

namespace vuxo {

// The controller's file system addresses a file with a signed 32-bit number. Hosts keep to the
// same limit, so that every file can be read on both.
inline constexpr uint64_t kMaxDiskFileSize = INT32_MAX;

// A whole file on disk. The position is kept here and goes along with each system call. Reads and
// writes allocate nothing, and one that raises leaves the position where it was.
class DiskFile final : public vuxFileHandle {
 public:
  explicit DiskFile(vuxFileHandleType type = vuxFileHandleStd) : vuxFileHandle(type) {}
  ~DiskFile() override;

  bool CreateFile(const std::string& path, uint32_t mode) override;
  bool IsOpen() const override { return m_descriptor >= 0; }
  bool CloseHandle() noexcept override;

  uint64_t GetFileSize() const override;
  bool IsEmptyDiskFile() const noexcept override;

  // The size as it was last measured and has been changed through this object since.
  uint64_t knownSize() const { return m_knownSize; }

  uint64_t SetFilePointer(int64_t offset, uint32_t origin) override;
  size_t ReadFile(void* data, size_t size) override;
  void CheckWritable(uint64_t position, uint64_t size) const override;
  void WriteFile(const ByteSpan* pieces, size_t pieceCnt) override;
  void TrimFile(uint64_t length) override;
  void FlushFileBuffers() override;

 private:
  int m_descriptor = -1;
  uint64_t m_position = 0;
  mutable uint64_t m_knownSize = 0;
};

}  // namespace vuxo
