#pragma once

#include "source/storage/block_list.h"
#include "source/storage/file_handle.h"

namespace vuxo {

// A whole file in memory. Its position never lies beyond its end, and a write that runs out of
// memory writes nothing.
class vuxFileInMemory final : public vuxFileHandle {
 public:
  static constexpr uint64_t kMinBlockSize = 1024;
  static constexpr uint64_t kDefaultBlockSize = 10 << 20;
  static constexpr uint64_t kMaxBlockSize = 1 << 30;

  vuxFileInMemory(const FileOpenInfo& info, bool isPartial)
      : vuxFileHandle(vuxFileHandleInMemory), m_info(info), m_isPartial(isPartial) {}

  bool IsPartial() const override { return m_isPartial; }

  // Path and mode play no part. The first call copies what the open record names, and raises when
  // it cannot; a later one starts an empty file.
  bool CreateFile(const std::string& path, uint32_t mode) override;
  bool IsOpen() const override { return m_image.isOpen; }
  bool CloseHandle() noexcept override;

  uint64_t GetFileSize() const override { return m_image.size; }
  bool IsEmptyDiskFile() const noexcept override { return false; }

  uint64_t SetFilePointer(int64_t offset, uint32_t origin) override;
  size_t ReadFile(void* data, size_t size) override;
  void CheckWritable(uint64_t, uint64_t) const override {}
  void WriteFile(const ByteSpan* pieces, size_t pieceCnt) override;
  void TrimFile(uint64_t length) override;
  void FlushFileBuffers() override {}

  // The step in which the image grows. Raises vuxErrBadBlockSize outside the limits, and
  // vuxErrBlockSizeFixed for a change after the first write.
  void SetBlockSize(uint64_t size);
  uint64_t blockSize() const { return m_image.blockSize; }

  // Writes the image to a disk file, waits for the device, and removes the index file of whatever
  // was there before. A dump that cannot be written completely is removed.
  void DumpToDisk(const std::string& path, bool overwrite);

  // Whether the application has taken the image, after which it must not change.
  bool isReadOut() const { return m_image.isReadOut; }
  void SetReadOut() { m_image.isReadOut = true; }

 private:
  // All that a close forgets.
  struct Image {
    BlockList blocks;
    uint64_t size = 0;
    uint64_t position = 0;
    uint64_t blockSize = kDefaultBlockSize;
    bool isOpen = false;
    bool isWritten = false;
    bool isReadOut = false;
  };

  FileOpenInfo m_info;
  bool m_isPartial;
  Image m_image;
};

}  // namespace vuxo
