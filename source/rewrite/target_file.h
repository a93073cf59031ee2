#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "source/file/file.h"

namespace vuxo {

// The file that a rewrite writes. Its size is known beforehand and its bytes come in any order.
class TargetFile {
 public:
  // Creates or empties the file. A size that no disk file can have raises vuxErrTooLarge.
  TargetFile(const std::string& path, uint64_t size, ByteOrder order, ProgressCallback onProgress);

  ByteOrder order() const { return m_order; }

  void Write(uint64_t position, const void* bytes, size_t size);

  // Waits for the device and closes.
  void Commit();

 private:
  std::unique_ptr<vuxFileHandle> m_storage;
  uint64_t m_size;
  ByteOrder m_order;
  ProgressCallback m_onProgress;
  uint64_t m_written = 0;
};

}  // namespace vuxo
