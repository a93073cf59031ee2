#pragma once

#include "source/storage/disk_file.h"

namespace vuxo {

// A window of a disk file, shown as if it were the whole file: positions count from its start.
// Nothing outside the window is ever changed. Only a window that reaches the end of the disk file
// can grow.
class vuxFilePartial final : public vuxFileHandle {
 public:
  vuxFilePartial(uint64_t windowOffset, uint64_t windowLength)
      : vuxFileHandle(vuxFileHandlePartial), m_offset(windowOffset), m_length(windowLength) {}

  bool IsPartial() const override { return true; }

  // Fits the window to the disk file. vuxOpenModeReplace narrows the window to nothing and leaves
  // the disk file as it is.
  bool CreateFile(const std::string& path, uint32_t mode) override;
  bool IsOpen() const override { return m_disk.IsOpen(); }
  bool CloseHandle() noexcept override { return m_disk.CloseHandle(); }

  uint64_t GetFileSize() const override { return m_length; }
  bool IsEmptyDiskFile() const noexcept override { return m_disk.IsEmptyDiskFile(); }

  uint64_t SetFilePointer(int64_t offset, uint32_t origin) override;
  size_t ReadFile(void* data, size_t size) override;
  void CheckWritable(uint64_t position, uint64_t size) const override;
  void WriteFile(const ByteSpan* pieces, size_t pieceCnt) override;

  // Narrows the window; a length beyond it raises vuxErrEndOfData. The disk file loses only bytes
  // that were appended through this object.
  void TrimFile(uint64_t length) override;
  void FlushFileBuffers() override { m_disk.FlushFileBuffers(); }

 private:
  bool ReachesDiskEnd() const { return m_offset + m_length == m_disk.GetFileSize(); }
  void SeekDisk() {
    m_disk.SetFilePointer(static_cast<int64_t>(m_offset + m_position), vuxSeekFromStart);
  }

  DiskFile m_disk;
  uint64_t m_offset;
  uint64_t m_length;
  uint64_t m_position = 0;
  uint64_t m_diskSizeAtOpen = 0;
};

}  // namespace vuxo
