#include "source/file/file.h"

#include <utility>

#include "source/storage/in_memory_file.h"

namespace vuxo {

std::string vuxFile::GetFileTitle() const {
  const size_t dot = m_dataPath.rfind('.');
  if (isInMemory()) return m_dataPath.substr(0, dot);
  const size_t slash = m_dataPath.rfind('/');
  if (slash == std::string::npos || dot == std::string::npos) return {};
  return m_dataPath.substr(slash + 1, dot > slash ? dot - slash - 1 : std::string::npos);
}

bool vuxFile::HasRawData() const {
  for (const vuxObj& obj : m_objs) {
    if (!obj.GetIdxList().empty()) return true;
  }
  return false;
}

void vuxFile::CheckChangeable(bool byAdvBuffer) const {
  if (m_adv && !byAdvBuffer) ThrowVuxError(vuxErrAdvConflict);
  if (m_lastSgmtIncomplete) ThrowVuxError(vuxErrLastSegmentIncomplete);
  CheckCompletable();
}

// Beside advanced I/O, which needs advanced storage, completing writes nothing: that storage's
// segments are completed by its close. A segment that another open left incomplete stays as it is.
void vuxFile::CheckCompletable() const {
  if (isInMemory() && static_cast<const vuxFileInMemory&>(data()).isReadOut()) {
    ThrowVuxError(vuxErrImageReadOut);
  }
}

void vuxFile::SwapLayout(SegmentLayout& layout) noexcept {
  for (const SegmentLayout::Member& member : m_layout.members()) member.obj->SetListed(false);
  std::swap(m_layout, layout);
  for (const SegmentLayout::Member& member : m_layout.members()) member.obj->SetListed(true);
  m_firstWrite = false;
}

}  // namespace vuxo
