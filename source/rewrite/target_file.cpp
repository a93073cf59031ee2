#include "source/rewrite/target_file.h"

#include <utility>

namespace vuxo {

TargetFile::TargetFile(const std::string& path, uint64_t size, ByteOrder order,
                       ProgressCallback onProgress)
    : m_storage(OpenDiskFile(path, vuxOpenModeReplace)),
      m_size(size),
      m_order(order),
      m_onProgress(std::move(onProgress)) {
  m_storage->CheckWritable(0, size);
}

void TargetFile::Write(uint64_t position, const void* bytes, size_t size) {
  if (size == 0) return;
  m_storage->InsertIntoFile(position, {bytes, size});
  m_written += size;
  if (m_onProgress) m_onProgress(static_cast<double>(m_written) / static_cast<double>(m_size));
}

void TargetFile::Commit() {
  // A gap would read as zeros, and this file is about to replace the only copy of the values.
  if (m_written != m_size) ThrowVuxError(vuxErrDamaged);
  m_storage->FlushFileBuffers();
  if (!m_storage->CloseHandle()) ThrowVuxError(vuxErrClose);
}

}  // namespace vuxo
