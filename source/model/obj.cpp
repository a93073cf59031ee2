#include "source/model/obj.h"

#include <utility>

#include "source/format/object_path.h"

namespace vuxo {

void vuxObj::SetKind(vuxObjKind kind) {
  m_kind = kind;
  stored().m_kind = kind;
}

std::string vuxObj::GetObjName() const {
  if (m_kind == vuxObjKindChannel) return GetChannelNameFromObjPath(GetName());
  if (m_kind == vuxObjKindGroup) return GetGroupNameFromObjPath(GetName());
  const vuxPropAbs* name = m_props.Find(kPropName);
  return name != nullptr ? std::string(name->getText()) : std::string();
}

void vuxObj::AddPathUpdate(uint32_t bits) noexcept {
  m_pathUpdateBits |= bits;
  stored().m_pathUpdateBits |= bits;
}

void vuxObj::ClearPathUpdate() noexcept {
  m_pathUpdateBits = 0;
  stored().m_pathUpdateBits = 0;
}

void vuxObj::SetFileObj(vuxObj& fileObj, vuxSgmt* sgmt) noexcept {
  m_copy.fileObj = &fileObj;
  m_copy.sgmt = sgmt;
  m_kind = fileObj.m_kind;
  ++fileObj.m_stored.copyCnt;
}

void vuxObj::Clear() noexcept {
  if (m_copy.fileObj != nullptr) {
    --m_copy.fileObj->m_stored.copyCnt;
    m_copy = {};
  } else {
    m_stored = {};
  }
  m_kind = vuxObjKindUnset;
  m_pathUpdateBits = 0;
  if (!m_props.empty()) m_props.Clear();
  m_staged.Clear();
}

const vuxIdx* vuxObj::GetLastIdx() const {
  return m_staged.idx() != nullptr ? m_staged.idx() : GetIdxList().GetLastIdx();
}

vuxDataType vuxObj::GetRawType() const {
  const vuxIdx* idx = GetLastIdx();
  return idx != nullptr ? idx->type() : vuxDataType{vuxTypeVoid};
}

uint64_t vuxObj::GetLastIdxValueCnt() const {
  return m_staged.idx() != nullptr ? m_staged.idx()->valuesPerChunk() : 0;
}

bool vuxObj::IsSameAsFileObj() const {
  if (m_copy.created && !isWritten()) return false;
  if (const vuxIdx* idx = m_staged.idx()) {
    // An append of no values tells the file the channel's type, which it needs to hear only once.
    const vuxIdx* inFile = GetIdxList().GetLastIdx();
    const bool isEmpty = idx->GetChunkSize() == 0 && m_staged.valueCnt() == 0;
    if (!isEmpty || !isListed() || inFile == nullptr || !idx->isIdentical(*inFile)) return false;
  }
  return !HasPropChanges();
}

void vuxObj::MergeFrom(vuxPropList& props) noexcept {
  m_props.MergeFrom(props);
  m_stored.written = true;
  if (m_kind == vuxObjKindUnset) m_kind = m_stored.level;
}

void vuxObj::SwapStoredState(vuxObj& other) noexcept {
  std::swap(m_props, other.m_props);
  std::swap(m_stored.idxList, other.m_stored.idxList);
  std::swap(m_stored.written, other.m_stored.written);
}

}  // namespace vuxo
