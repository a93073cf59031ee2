#include "source/buffer/segment_plan.h"

#include <algorithm>

namespace vuxo {

using Member = SegmentLayout::Member;

void SegmentPlan::Make(bool force, bool followsLastSgmt) {
  const bool isAdv = m_file.isAdvStorage();
  const PelkoIndexes pelkoIndexes =
      isAdv ? ConvertToPelkoIdx(m_objects, m_staging.idxMode) : PelkoIndexes();
  SelectObjects(force);
  if (!followsLastSgmt && !m_written.empty()) AddRestatedObjects();
  SortByDeclaration(m_written, m_staging.advChannels);

  if (!isAdv && IsBlockWithoutDeclarations()) {
    ContinueInterleavedList();
    m_newObjList = false;
  } else {
    ListWrittenObjects(pelkoIndexes);
    m_newObjList = !followsLastSgmt || DecideNewObjList();
  }

  if (!m_layout.Arrange(m_staging.interleaved, m_file.order())) ThrowVuxError(vuxErrLayout);
  CheckLayout();
  if (!isAdv) CheckRawDataIsComplete();
  CollectEntries(!followsLastSgmt);
}

void SegmentPlan::SelectObjects(bool force) {
  m_written.clear();
  m_finished.clear();
  for (vuxObj& obj : m_objects) {
    const bool isWritten = !obj.CanSkipFlush(force);
    if (isWritten) m_written.push_back(&obj);
    if (isWritten || obj.IsSameAsFileObj()) m_finished.push_back(&obj);
  }
}

// What the file knows may stand in a segment that this one replaces. So nothing that the handle has
// stated is left out for being known.
void SegmentPlan::AddRestatedObjects() {
  m_written.clear();
  for (vuxObj* obj : m_finished) {
    if (!obj->IsSameAsFileObj() || obj->IsStated()) m_written.push_back(obj);
  }
}

void SegmentPlan::ListWrittenObjects(const PelkoIndexes& pelkoIndexes) {
  m_layout.members().clear();
  m_layout.members().reserve(m_written.size());
  m_sources.assign(m_written.begin(), m_written.end());
  for (vuxObj* obj : m_written) {
    Member& member = m_layout.members().emplace_back(Member{&obj->stored(), {}, obj->id()});
    if (obj->staged().idx() == nullptr) continue;
    member.idx = *obj->staged().idx();
    // Another handle may have given the channel a type since these values were staged.
    member.idx->CheckMayFollow(obj->GetIdxList().GetLastIdx());
    if (obj->id() < pelkoIndexes.size()) member.idx->SetPelko(pelkoIndexes[obj->id()]);
  }
}

bool SegmentPlan::IsBlockWithoutDeclarations() const {
  return m_staging.rawBlock.size != 0 &&
         std::none_of(m_written.begin(), m_written.end(),
                      [](const vuxObj* obj) { return obj->staged().idx() != nullptr; });
}

// The rows are more of those of the last segment. Objects with new properties join its list.
void SegmentPlan::ContinueInterleavedList() {
  if (m_file.isFirstWrite() || m_file.layout().rowSize() == 0) ThrowVuxError(vuxErrLayout);
  std::vector<Member>& members = m_layout.members();
  members = m_file.layout().members();
  // Behind a short chunk, a new segment goes on in its layout. Should the rows extend the last
  // segment instead, that keeps its own layout, and rows are rows whatever their chunks.
  m_layout.TakeShortChunkLayout();
  m_sources.assign(members.size(), nullptr);

  for (size_t position = 0; position < members.size() && !m_written.empty(); ++position) {
    for (const vuxObj* obj : m_written) {
      if (&obj->stored() == members[position].obj) m_sources[position] = obj;
    }
  }
  for (vuxObj* obj : m_written) {
    if (obj->isListed()) continue;
    members.push_back({&obj->stored(), {}, obj->id()});
    m_sources.push_back(obj);
  }
}

// The list of the last segment serves again when each of its objects had raw data there and now
// comes back under the same id, before any new object.
bool SegmentPlan::DecideNewObjList() const {
  const std::vector<Member>& before = m_file.layout().members();
  const std::vector<Member>& now = m_layout.members();
  const auto comesBack = [](const Member& old, const Member& member) {
    return old.hasRawData() && old.obj == member.obj && old.writerId == member.writerId;
  };
  return m_file.isFirstWrite() || before.size() > now.size() ||
         !std::equal(before.begin(), before.end(), now.begin(), comesBack);
}

void SegmentPlan::CheckLayout() const {
  for (const Member& member : m_layout.members()) {
    if (member.idx && member.idx->isDamaged()) ThrowVuxError(vuxErrLayout);
  }
  if (m_file.isAdvStorage()) CheckedU32(m_layout.chunkSize());
}

// Every value that the segment describes must have its bytes, and every byte its description.
void SegmentPlan::CheckRawDataIsComplete() const {
  for (const vuxObj* obj : m_written) {
    const WriteBuffer& staged = obj->staged();
    const bool comesFromBlock = m_staging.interleaved || staged.isDeclared();
    if (comesFromBlock && staged.valueCnt() != 0) ThrowVuxError(vuxErrLayout);
    if (staged.isDeclared() && staged.idx()->GetChunkSize() != 0 && m_staging.rawBlock.size == 0) {
      ThrowVuxError(vuxErrLayout);
    }
  }
  const uint64_t blockSize = m_staging.rawBlock.size;
  if (blockSize != 0 && (m_layout.rowSize() == 0 || blockSize % m_layout.rowSize() != 0)) {
    ThrowVuxError(vuxErrLayout);
  }
}

bool SegmentPlan::NeedsEntry(size_t position) const {
  const vuxObj* source = m_sources[position];
  if (source == nullptr) return false;
  const SegmentLayout& before = m_file.layout();
  if (m_newObjList || position >= before.members().size()) return true;
  // Nothing can be appended to a short chunk without changing what its bytes mean.
  if (source->HasPropChanges() || before.hasRemainder()) return true;
  const std::optional<vuxIdx>& oldIdx = before.members()[position].idx;
  const std::optional<vuxIdx>& idx = m_layout.members()[position].idx;
  return !idx || !oldIdx || !idx->isIdentical(*oldIdx);
}

void SegmentPlan::CollectEntries(bool restates) {
  m_entries.clear();
  for (size_t position = 0; position < m_sources.size(); ++position) {
    if (!NeedsEntry(position)) continue;
    const vuxObj& source = *m_sources[position];
    m_entries.push_back({&m_layout.members()[position],
                         restates ? source.GetStatedProps() : source.GetChangedProps()});
  }
}

}  // namespace vuxo
