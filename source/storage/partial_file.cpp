/*
 * Maps positions in a window to the disk file by adding the window's offset. Opening fits the
 * window and notes the disk size, by which a trim later tells appended bytes from older ones.
 * Seeks change just the window's own position; a read or write moves the disk file's position
 * before it starts.
 */
#include "source/storage/partial_file.h"

#include <algorithm>

#include "source/foundation/scope_guard.h"
#include "source/storage/positions.h"

namespace vuxo {

bool vuxFilePartial::CreateFile(const std::string& path, uint32_t mode) {
  const bool replaces = mode == vuxOpenModeReplace;
  // Replacing the disk file itself would also empty what lies outside the window.
  if (!m_disk.CreateFile(path, replaces ? vuxOpenModeOpenOrCreate : mode)) return false;
  m_diskSizeAtOpen = m_disk.knownSize();
  // In a 100-byte file, offset 40 and length 80 become 40 and 60. The offset is fitted first, or
  // the difference below could wrap.
  m_offset = std::min(m_offset, m_diskSizeAtOpen);
  m_length = replaces ? 0 : std::min(m_length, m_diskSizeAtOpen - m_offset);
  m_position = 0;
  return true;
}

uint64_t vuxFilePartial::SetFilePointer(int64_t offset, uint32_t origin) {
  const uint64_t target = ResolveSeek(offset, origin, m_position, m_length);
  if (!EndsWithin(m_offset, target, kMaxDiskFileSize)) ThrowVuxError(vuxErrTooLarge);
  return m_position = target;
}

size_t vuxFilePartial::ReadFile(void* data, size_t size) {
  // A seek may have led past the window's end, where the subtraction below would wrap.
  if (m_position >= m_length) return 0;
  SeekDisk();
  const uint64_t wanted = std::min<uint64_t>(size, m_length - m_position);
  const size_t readSize = m_disk.ReadFile(data, static_cast<size_t>(wanted));
  m_position += readSize;
  return readSize;
}

void vuxFilePartial::CheckWritable(uint64_t position, uint64_t size) const {
  // Checked first, so that the sum in the next line cannot overflow.
  if (!EndsWithin(m_offset, position, kMaxDiskFileSize)) ThrowVuxError(vuxErrTooLarge);
  m_disk.CheckWritable(m_offset + position, size);
  if (!EndsWithin(position, size, m_length) && !ReachesDiskEnd()) ThrowVuxError(vuxErrWrite);
}

void vuxFilePartial::WriteFile(const ByteSpan* pieces, size_t pieceCnt) {
  const uint64_t size = GetTotalSize(pieces, pieceCnt);
  CheckWritable(m_position, size);
  // What a failed append leaves behind joins the window too, so that it can be trimmed off.
  const bool appends = !EndsWithin(m_position, size, m_length);
  const ScopeGuard growWindow([&] {
    if (appends) m_length = m_disk.knownSize() - m_offset;
  });
  SeekDisk();
  m_disk.WriteFile(pieces, pieceCnt);
  m_position += size;
}

void vuxFilePartial::TrimFile(uint64_t length) {
  if (length > m_length) ThrowVuxError(vuxErrEndOfData);
  // With offset 40, a file of 100 bytes at opening and 120 now, a trim to 50 cuts the disk file to
  // 100, not to 90.
  const uint64_t keptDiskSize = std::max(m_offset + length, m_diskSizeAtOpen);
  if (keptDiskSize < m_offset + m_length && ReachesDiskEnd()) m_disk.TrimFile(keptDiskSize);
  m_position = m_length = length;
}

}  // namespace vuxo
