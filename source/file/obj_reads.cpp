// Reading one channel: first what the file holds, then what the buffer has staged.
#include "source/file/file.h"
#include "source/file/raw_reader.h"
#include "source/file/string_reader.h"
#include "source/foundation/type_checks.h"

namespace vuxo {
namespace {

struct StagedRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

// The staged values that go on a read of which the file has delivered `delivered` values.
StagedRange FindStagedRange(const vuxObj& obj, uint64_t first, uint32_t count, uint32_t delivered,
                            ValueSource source) {
  if (source == ValueSource::kFile) return {};
  if (source == ValueSource::kFileThenStaged) {
    if (delivered == count || obj.GetLastIdxValueCnt() == 0) return {};
    first = delivered != 0 ? 0 : first - obj.GetIdxList().GetValueCnt();
  }
  const uint32_t available = obj.staged().ClipCnt(first, count - delivered);
  return {static_cast<uint32_t>(first), available};
}

}  // namespace

void vuxObj::CheckReadable(ValueSource source) const {
  const vuxIdx* idx = source == ValueSource::kStaged ? m_staged.idx() : GetLastIdx();
  if (idx == nullptr) return;
  CheckDataType(idx->type());
  CheckDimension(idx->dimension());
  if (idx->type() == vuxTypeString) ThrowVuxError(vuxErrStringsNotAllowed);
  // Another handle may have given the channel another type since these values were staged.
  if (source != ValueSource::kStaged) idx->CheckMayFollow(GetIdxList().GetLastIdx());
}

uint32_t vuxObj::ReadRawValues(void* destination, uint64_t first, uint32_t count,
                               ValueSource source) const {
  CheckReadable(source);
  vuxLoadRec record(source == ValueSource::kStaged ? m_stored.idxList : GetIdxList(), first, count,
                    destination);
  const uint32_t fromFile = record.countLeft();
  const StagedRange range = FindStagedRange(*this, first, count, fromFile, source);
  if (fromFile != 0) LoadRawData(m_file->data(), &record, 1);
  m_staged.ReadBufferedValues(record.destination(), range.first, range.count);
  return fromFile + range.count;
}

uint32_t vuxObj::ReadStrings(uint64_t first, uint32_t count, ValueSource source,
                             const StringVisitor& visit) const {
  const vuxIdx* idx = GetLastIdx();
  if (idx != nullptr && idx->type() != vuxTypeString) ThrowVuxError(vuxErrNotStringChannel);

  uint32_t fromFile = 0;
  if (source != ValueSource::kStaged) {
    StringReader reader(m_file->data(), m_file->dataSize(), GetIdxList(), first, count);
    while (reader.NextBatch()) {
      uint32_t offset = 0;
      for (const uint32_t length : reader.lengths()) {
        visit(reader.ViewText(offset, length));
        offset += length;
        ++fromFile;
      }
    }
  }
  const StagedRange range = FindStagedRange(*this, first, count, fromFile, source);
  for (uint32_t i = 0; i < range.count; ++i) visit(m_staged.GetBufferedString(range.first + i));
  return fromFile + range.count;
}

uint64_t vuxObj::GetRawOfstBySample(uint64_t value) const {
  const vuxIdxList& list = GetIdxList();
  if (value == list.GetValueCnt()) return m_file->dataSize();
  if (value > list.GetValueCnt()) ThrowVuxError(vuxErrEndOfData);

  const PlacedIdx& placed = list[list.FindValue(value)];
  const vuxIdx& idx = placed.idx;
  const uint64_t valueInIdx = value - placed.firstValue;
  const uint32_t stride = idx.GetValueDistance();
  return list.GetChunkOffset(placed, valueInIdx / idx.valuesPerChunk()) +
         valueInIdx % idx.valuesPerChunk() * stride;
}

}  // namespace vuxo
