/*
 * Collects what the next segment is to hold: values appended to a channel, declared chunks whose
 * bytes come separately, or a block of interleaved rows. The shared flags are set last, after the
 * steps that can fail. A flush reads this state to choose its layout and lead-in, and then
 * releases it.
 */
#include <cstring>
#include <limits>

#include "source/buffer/sgmt.h"
#include "source/format/data_type.h"
#include "source/format/object_path.h"
#include "source/foundation/scope_guard.h"
#include "source/foundation/type_checks.h"

namespace vuxo {

void vuxSgmt::SetObjRawData(vuxDataType type, const void* values, uint32_t count, uint32_t id) {
  vuxObj& obj = GetObj(id);
  obj.staged().AppendRawValues(type, values, count, m_file.order(), obj.GetIdxList().GetLastIdx());
  m_staging.hasRawData = true;
}

void vuxSgmt::SetObjStrings(const std::vector<std::string_view>& texts, uint32_t id) {
  vuxObj& obj = GetObj(id);
  obj.staged().AppendStringValues(texts, m_file.order(), obj.GetIdxList().GetLastIdx());
  m_staging.hasRawData = true;
}

void vuxSgmt::SetIdx(vuxDataType type, uint32_t dimension, uint64_t valueCnt, bool interleaved,
                     uint32_t id) {
  const IdxMode mode = interleaved ? IdxMode::kInterleaved : IdxMode::kContiguous;
  if (m_staging.idxMode != IdxMode::kNone && m_staging.idxMode != mode) ThrowVuxError(vuxErrLayout);
  CheckDataType(type);
  CheckDimension(dimension);
  const bool isAdv = m_file.isAdvStorage();
  uint64_t* groupValueCnt = isAdv && interleaved ? CheckGroupValueCount(valueCnt, id) : nullptr;
  const Change change(*this);

  vuxObj& obj = GetObj(id);
  const uint32_t typeSize = getTypeSizeFromWkType(type);
  // For 8-byte values the limit is 536870911: one more makes 4294967296 bytes, which a uint32_t
  // cannot hold. A type size of 0 skips the test, which would divide by it.
  if (typeSize != 0 && valueCnt > std::numeric_limits<uint32_t>::max() / typeSize) {
    ThrowUnlogged(vuxErrBadArgument);
  }
  if (isAdv) m_staging.advChannels.push_back(id);
  ScopeGuard undo([&] {
    if (isAdv) m_staging.advChannels.pop_back();
  });
  obj.staged().SetIdx(vuxIdx(type, dimension, valueCnt), m_file.order(),
                      obj.GetIdxList().GetLastIdx());
  undo.Dismiss();

  // Plain assignments from here on, so the declaration is recorded wholly or not at all.
  if (groupValueCnt != nullptr) *groupValueCnt = valueCnt;
  m_staging.idxMode = mode;
  m_staging.interleaved = m_staging.interleaved || interleaved;
  m_advCursor.idxDeclared = true;
  m_advCursor.headerCnt = 0;
}

// Interleaved channels of one group have the same number of values. Returns the place where that
// number is kept, or null for a channel without values.
uint64_t* vuxSgmt::CheckGroupValueCount(uint64_t valueCnt, uint32_t id) {
  if (valueCnt == 0) return nullptr;
  uint64_t& declared = m_staging.groupValueCounts[GetGroupNameFromObjPath(GetObj(id).GetName())];
  // A count of 0 marks a group with none declared yet. After 100, another 100 passes and 50
  // raises.
  if (declared != 0 && declared != valueCnt) ThrowVuxError(vuxErrLayout);
  return &declared;
}

void vuxSgmt::SetRawData(uint32_t size, const void* data, bool copy) {
  if (copy) {
    m_staging.rawBlockCopy.Resize(size);
    // With size 0, data may be null, which memcpy does not allow.
    if (size != 0) std::memcpy(m_staging.rawBlockCopy.data(), data, size);
    data = m_staging.rawBlockCopy.data();
  }
  m_staging.rawBlock = {data, size};
  m_staging.hasRawData = true;
  m_staging.interleaved = true;
}

}  // namespace vuxo
