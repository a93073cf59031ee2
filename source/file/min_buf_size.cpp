// A minimum buffer size keeps a slow channel out of the flushes until it has enough values.
#include <limits>

#include "source/file/file.h"
#include "source/format/object_path.h"

namespace vuxo {

uint32_t vuxObj::GetMinBufSize() const {
  const vuxObj& inFile = stored();
  if (inFile.m_stored.minBufSize != 0) return inFile.m_stored.minBufSize;
  if (m_file->minBufSizeCounter() == 0 || level() == vuxObjKindFile) return 0;

  // A channel needs neither its group nor the file object to exist.
  for (const std::string& path : {GetGroupPath(inFile.GetName()), std::string(kRootPath)}) {
    const vuxObj* parent = m_file->objects().Find(path);
    if (parent != nullptr && parent->m_stored.minBufSize != 0) return parent->m_stored.minBufSize;
  }
  return 0;
}

void vuxObj::SetMinBufSize(uint32_t size) {
  if (m_file->minBufSizeCounter() == std::numeric_limits<uint32_t>::max() - 1) {
    ThrowVuxError(vuxErrNotSupported);
  }
  stored().m_stored.minBufSize = size;
  if (level() != vuxObjKindChannel) m_file->CountMinBufSize();
}

bool vuxObj::IsHeldBackByMinBufSize() const {
  return IsChannel() && m_staged.idx() != nullptr && !m_staged.isDeclared() &&
         m_staged.valueCnt() < GetMinBufSize();
}

bool vuxObj::CanSkipFlush(bool force) const {
  if (IsSameAsFileObj()) return true;
  if (force || !IsChannel() || m_staged.isDeclared()) return false;
  // The renames of a buffer depend on one another, so they all go into one segment.
  if (m_pathUpdateBits != 0 && (m_props.Find(kPropUpdateGroupName) != nullptr ||
                                m_props.Find(kPropUpdateChannelName) != nullptr)) {
    return false;
  }
  return m_staged.valueCnt() < GetMinBufSize();
}

}  // namespace vuxo
