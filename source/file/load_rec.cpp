#include "source/file/load_rec.h"

#include <algorithm>

namespace vuxo {

vuxLoadRec::vuxLoadRec(const vuxIdxList& list, uint64_t first, uint32_t count, void* destination)
    : vuxLoadRec(list, kOwnValues, first, count, destination) {}

vuxLoadRec vuxLoadRec::ForRawBuffer(const vuxIdxList& list, uint32_t rawBuffer, uint64_t first,
                                    uint32_t count, void* destination) {
  return {list, rawBuffer, first, count, destination};
}

vuxLoadRec::vuxLoadRec(const vuxIdxList& list, uint32_t rawBuffer, uint64_t first, uint32_t count,
                       void* destination)
    : m_list(&list), m_rawBuffer(rawBuffer), m_destination(static_cast<uint8_t*>(destination)) {
  if (list.isDamaged()) ThrowVuxError(vuxErrDamaged);
  if (count == 0 || first >= list.GetValueCnt()) return;

  m_countLeft = static_cast<uint32_t>(std::min<uint64_t>(count, list.GetValueCnt() - first));
  m_position = list.FindValue(first);
  EnterIdx();
  const uint64_t valueInIdx = first - list.GetPlace(m_position).firstValue;
  m_run = valueInIdx / m_valuesPerRun;
  EnterRun(valueInIdx % m_valuesPerRun);
}

void vuxLoadRec::EnterIdx() {
  // The description is lent, not copied: a list of one-chunk indexes enters one for each chunk.
  const IdxPlace place = m_list->GetPlace(m_position);
  const vuxIdx& idx = m_list->GetShape(place);
  m_chunkOffset = place.chunks.offset;
  m_chunkStride = place.chunks.stride;
  m_isList = place.isList;
  m_offsetInChunk = 0;
  if (m_rawBuffer == kOwnValues) {
    if (idx.pelko() != nullptr && !IsPelkoFCIdxWithScalers(&idx)) {
      ThrowVuxError(vuxErrScalerNotBuilt);
    }
    m_shape = ValueShape::Of(idx.type(), idx.typeSize(), idx.order());
    m_stride = idx.GetValueDistance();
  } else {
    const std::vector<uint32_t>& widths = idx.pelko()->widths();
    for (uint32_t earlier = 0; earlier < m_rawBuffer; ++earlier) {
      m_offsetInChunk += widths[earlier] * place.valuesPerChunk;
    }
    m_shape = ValueShape::Untouched(widths[m_rawBuffer]);
    m_stride = m_shape.size;
  }

  m_valuesPerRun = place.valuesPerChunk;
  m_runCnt = place.chunks.count;
  if (place.isList || m_runCnt == 1) return;
  if (m_valuesPerRun == 1) m_stride = place.chunks.stride;
  if (m_valuesPerRun * m_stride == place.chunks.stride) {
    m_valuesPerRun = place.GetValueCnt();
    m_runCnt = 1;
  }
}

void vuxLoadRec::EnterRun(uint64_t firstValue) {
  const uint64_t chunkOffset = m_isList ? m_list->GetListedOffset(m_chunkOffset + m_run)
                                        : m_chunkOffset + m_run * m_chunkStride;
  m_offset = chunkOffset + m_offsetInChunk + firstValue * m_stride;
  m_runLeft = static_cast<uint32_t>(std::min<uint64_t>(m_valuesPerRun - firstValue, m_countLeft));
}

void vuxLoadRec::Next() {
  if (++m_run == m_runCnt) {
    // Values are left, so some later index has them.
    do {
      ++m_position;
    } while (m_list->GetValueCnt(m_position) == 0);
    m_run = 0;
    EnterIdx();
  }
  EnterRun(0);
}

void vuxLoadRec::Advance(uint32_t count) {
  m_destination += size_t{count} * m_shape.size;
  m_offset += count * m_stride;
  m_countLeft -= count;
  m_runLeft -= count;
  if (m_runLeft == 0 && m_countLeft != 0) Next();
}

void vuxLoadRec::CopyOut(const uint8_t* block, uint64_t blockOffset, size_t blockSize) {
  const uint64_t blockEnd = blockOffset + blockSize;
  while (!isDone() && m_offset + m_shape.size <= blockEnd) {
    uint32_t count = m_runLeft;
    if (GetEndOffset() > blockEnd) {
      count = static_cast<uint32_t>((blockEnd - m_offset - m_shape.size) / m_stride + 1);
    }
    CopyStridedValues(m_destination, m_shape.size, block + (m_offset - blockOffset),
                      static_cast<size_t>(m_stride), count, m_shape);
    Advance(count);
  }
}

void vuxLoadRec::AcceptInPlace(uint32_t count) {
  if (m_shape.isReversed()) CopyValues(m_destination, m_destination, count, m_shape);
  Advance(count);
}

}  // namespace vuxo
