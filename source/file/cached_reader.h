#pragma once

#include <cstdint>

#include "source/foundation/memory.h"
#include "source/storage/file_handle.h"

namespace vuxo {

// Reads many small pieces of a file with few system calls, by keeping the last stretch it read.
class CachedReader {
 public:
  CachedReader(vuxFileHandle& storage, uint64_t fileSize)
      : m_storage(storage), m_fileSize(fileSize) {}

  // The `size` bytes at `position`, valid until the next call. When they must be read, the read
  // covers `readAhead` bytes if that is more and the file has them. Bytes beyond the end of the
  // file raise vuxErrRead, before any memory is set aside for them.
  const uint8_t* View(uint64_t position, uint64_t size, uint64_t readAhead = 0);

 private:
  vuxFileHandle& m_storage;
  uint64_t m_fileSize;
  uint64_t m_start = 0;
  ByteBuffer m_stretch;
};

}  // namespace vuxo
