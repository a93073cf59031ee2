#include "source/format/idx_list.h"

#include <algorithm>

#include "source/format/reserve.h"

namespace vuxo {
namespace {

constexpr size_t kMaxIdxsPerSgmt = 3;
constexpr size_t kMaxListedPerSgmt = 2;  // a new list takes in the chunk before it

bool MayShareIdx(const vuxIdx& a, const vuxIdx& b) {
  return a.order() == b.order() && a.pelko() == b.pelko() && a.isIdentical(b);
}

}  // namespace

uint64_t vuxIdxList::GetTotalSize() const {
  uint64_t size = 0;
  for (const PlacedIdx& placed : m_placed) size += placed.GetChunkCnt() * placed.idx.GetChunkSize();
  return size;
}

uint64_t vuxIdxList::GetRunCnt() const {
  uint64_t count = 0;
  for (const PlacedIdx& placed : m_placed) count += placed.isList ? placed.GetChunkCnt() : 1;
  return count;
}

size_t vuxIdxList::FindValue(uint64_t value) const {
  const auto after = std::partition_point(
      begin(), end(), [value](const PlacedIdx& placed) { return placed.firstValue <= value; });
  return static_cast<size_t>(after - begin()) - 1;
}

void vuxIdxList::Reserve() {
  ReserveMore(m_placed, kMaxIdxsPerSgmt);
  ReserveMore(m_listedOffsets, kMaxListedPerSgmt);
}

void vuxIdxList::AppendIdx(const vuxIdx& idx, Chunks chunks) noexcept {
  m_damaged |= idx.isDamaged();
  if (empty()) return Push(idx, chunks);

  PlacedIdx& last = m_placed.back();
  if (last.GetChunkCnt() == 0) {
    last.idx = idx;
    last.chunks = chunks;
    return;
  }
  const bool merged =
      MayShareIdx(last.idx, idx) && (chunks.count == 0 || TryAppend(chunks) || MergeAsList(chunks));
  if (!merged) Push(idx, chunks);
}

void vuxIdxList::AddPartialChunkIdx(const vuxIdx& idx, uint64_t offset, uint64_t count) noexcept {
  m_damaged |= idx.isDamaged();
  vuxIdx partial = idx;
  // A whole chunk of strings keeps its size, which does not follow from the count.
  if (count != idx.valuesPerChunk()) partial.SetValuesPerChunk(count);
  Push(partial, {offset, 1, partial.GetChunkSize()});
}

void vuxIdxList::Push(const vuxIdx& idx, Chunks chunks) noexcept {
  m_placed.push_back({idx, chunks, GetValueCnt()});
}

bool vuxIdxList::TryAppend(Chunks chunks) noexcept {
  const PlacedIdx& last = m_placed.back();
  const uint64_t nextOffset = GetChunkOffset(last, last.GetChunkCnt() - 1) + last.chunks.stride;
  if (chunks.offset != nextOffset || chunks.stride != last.chunks.stride) return false;
  if (last.isList) SplitOffLastChunk();
  m_placed.back().chunks.count += chunks.count;
  return true;
}

bool vuxIdxList::MergeAsList(Chunks chunks) noexcept {
  PlacedIdx& last = m_placed.back();
  if (chunks.count != 1 || last.idx.pelko() != nullptr) return false;
  if (!last.isList) {
    if (last.GetChunkCnt() != 1) return false;
    last.isList = true;
    last.firstListed = m_listedOffsets.size();
    m_listedOffsets.push_back(last.chunks.offset);
  }
  m_listedOffsets.push_back(chunks.offset);
  last.chunks.stride = chunks.stride;
  ++last.chunks.count;
  return true;
}

void vuxIdxList::SplitOffLastChunk() noexcept {
  PlacedIdx& list = m_placed.back();
  const Chunks lastChunk{m_listedOffsets.back(), 1, list.chunks.stride};
  m_listedOffsets.pop_back();
  if (--list.chunks.count == 1) {
    list.isList = false;
    m_listedOffsets.pop_back();
  }
  Push(list.idx, lastChunk);
}

}  // namespace vuxo
