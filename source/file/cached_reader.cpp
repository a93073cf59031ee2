/*
 * Returns pointers into one kept stretch of the file, and reads a new stretch only when the wanted
 * bytes are not all inside it.
 */
#include "source/file/cached_reader.h"

#include <algorithm>

#include "source/foundation/errors.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {

const uint8_t* CachedReader::View(uint64_t position, uint64_t size, uint64_t readAhead) {
  // Written as a subtraction because `position + size` could wrap.
  if (position > m_fileSize || size > m_fileSize - position) ThrowVuxError(vuxErrRead);

  if (position < m_start || position + size > m_start + m_stretch.size()) {
    m_stretch.Clear();
    m_stretch.Resize(std::max(size, std::min(readAhead, m_fileSize - position)));
    // After a failed read the stretch is empty, so its bytes cannot pass for the file's.
    ScopeGuard forget([&] { m_stretch.Clear(); });
    m_storage.ReadAt(position, m_stretch.data(), m_stretch.size());
    forget.Dismiss();
    m_start = position;
  }
  return m_stretch.data() + (position - m_start);
}

}  // namespace vuxo
