// How many values the raw data of a segment holds.
#include <algorithm>

#include "source/file/segment_layout.h"

namespace vuxo {

void SegmentLayout::Reserve() {
  for (Member& member : m_members) {
    if (member.idx) member.obj->EditIdxList().Reserve(*member.idx);
  }
}

void SegmentLayout::Begin(uint64_t rawStart) noexcept {
  // The short chunk of the segment before is final now.
  if (m_hasRemainder) {
    for (Member& member : m_members) member.endsInPartialChunk = false;
  }
  m_rawStart = rawStart;
  m_chunkCnt = 0;
  m_hasRemainder = false;
}

void SegmentLayout::DeclareIndexes() noexcept {
  for (Member& member : m_members) {
    if (member.idx) member.obj->EditIdxList().AppendIdx(*member.idx, {});
  }
}

bool SegmentLayout::TakeShortChunkLayout() noexcept {
  bool isShort = false;
  for (Member& member : m_members) {
    if (!member.shortChunkValueCnt) continue;
    member.idx->SetValuesPerChunk(*member.shortChunkValueCnt);
    member.shortChunkValueCnt.reset();
    isShort = true;
  }
  return isShort;
}

void SegmentLayout::CountChunks(uint64_t rawSize, bool withRemainder) noexcept {
  if (m_chunkSize == 0) return;
  if (m_hasRemainder) RemovePartialChunk();

  const uint64_t newCnt = rawSize / m_chunkSize - m_chunkCnt;
  if (newCnt != 0) {
    const uint64_t start = GetNextChunkStart();
    for (Member& member : m_members) {
      if (!member.hasChunks) continue;
      member.obj->EditIdxList().AppendIdx(*member.idx,
                                          {start + member.offset, newCnt, m_chunkSize});
    }
    m_chunkCnt += newCnt;
  }

  const uint64_t remainder = rawSize - m_chunkCnt * m_chunkSize;
  m_hasRemainder = remainder != 0;
  if (m_hasRemainder && withRemainder) AddShortChunk(remainder, remainder);
}

void SegmentLayout::CountCutChunks(uint64_t rawSize, uint64_t presentSize,
                                   bool withRemainder) noexcept {
  CountChunks(presentSize, false);
  if (!m_hasRemainder) return;

  const uint64_t counted = m_chunkCnt * m_chunkSize;
  if (rawSize - counted < m_chunkSize) {
    if (withRemainder) AddShortChunk(rawSize - counted, presentSize - counted);
    return;
  }
  for (Member& member : m_members) {
    if (!member.hasChunks || member.idx->pelko() != nullptr) continue;
    AddPresentValues(member, member.offset, member.idx->valuesPerChunk(), presentSize - counted);
  }
}

void SegmentLayout::RemovePartialChunk() noexcept {
  for (Member& member : m_members) {
    if (member.endsInPartialChunk) member.obj->EditIdxList().RemovePartialChunkIdx();
    member.endsInPartialChunk = false;
    member.shortChunkValueCnt.reset();
  }
}

// A short chunk has the layout of a whole one, with the same share of every channel's values.
void SegmentLayout::AddShortChunk(uint64_t size, uint64_t presentSize) noexcept {
  // There is no telling how much of it strings would take.
  const auto hasStrings = [](const Member& member) {
    return member.hasChunks && member.idx->type() == vuxTypeString;
  };
  if (std::any_of(m_members.begin(), m_members.end(), hasStrings)) return;

  uint64_t offset = 0;
  for (Member& member : m_members) {
    if (!member.hasChunks || IsPelkoFCIdxWithScalers(&*member.idx)) continue;
    // Behind other channels' values, there is no telling where Pelko data would begin.
    if (member.idx->pelko() != nullptr && member.offset != 0) continue;
    const uint64_t valuesPerChunk = member.idx->valuesPerChunk();
    const uint64_t count = std::min(valuesPerChunk, size / (m_chunkSize / valuesPerChunk));
    const uint64_t presentCnt =
        AddPresentValues(member, m_interleaved ? member.offset : offset, count, presentSize);
    // A channel without values there has no index of them that a later segment could go on with.
    if (presentCnt != 0) member.shortChunkValueCnt = presentCnt;
    if (member.idx->pelko() == nullptr) offset += count * member.idx->typeSize();
  }
}

// Of `count` values at `offset` in the last chunk, adds those within its first `presentSize` bytes
// and tells how many they are.
uint64_t SegmentLayout::AddPresentValues(Member& member, uint64_t offset, uint64_t count,
                                         uint64_t presentSize) noexcept {
  const vuxIdx& idx = *member.idx;
  const uint64_t room = presentSize - std::min(offset, presentSize);
  if (idx.pelko() != nullptr) {
    if (count * idx.pelko()->GetSampleWidth() > room) return 0;
  } else if (idx.type() == vuxTypeString) {
    if (idx.GetChunkSize() > room) return 0;
  } else {
    if (idx.typeSize() > room) return 0;
    const uint32_t stride = idx.GetValueDistance();
    count = std::min(count, (room - idx.typeSize()) / stride + 1);
  }
  if (count == 0) return 0;
  member.obj->EditIdxList().AddPartialChunkIdx(idx, GetNextChunkStart() + offset, count);
  member.endsInPartialChunk = true;
  return count;
}

}  // namespace vuxo
