/*
 * Keeps a channel's chunks as a compact list of indexes and rebuilds whole descriptions on
 * request. An entry does not store its values per chunk: they follow from where the next entry
 * begins, and only the last index is kept whole, in m_lastIdx, which has to stay in step with the
 * last entry. Reserve comes before the appends, which are noexcept and push into the room it made.
 * An append tries to extend the last entry, then to list its offset there, and otherwise pushes a
 * new entry.
 */
#include "source/format/idx_list.h"

#include <algorithm>

#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr size_t kMaxIdxsPerSgmt = 3;
constexpr size_t kMaxListedPerSgmt = 2;  // a new list takes in the chunk before it
// A new index most often has the description of one of the last few.
constexpr size_t kShapesSearched = 4;
constexpr size_t kMaxShapes = size_t{1} << 31;  // below kListForm

bool MayShareIdx(const vuxIdx& a, const vuxIdx& b) {
  return a.order() == b.order() && a.pelko() == b.pelko() && a.isIdentical(b);
}

// What indexes of any number of values per chunk may share.
vuxIdx ShapeOf(const vuxIdx& idx) {
  vuxIdx shape = idx;
  // This zeroes the chunk size too, so strings whose chunks differ in size can share one shape.
  shape.SetValuesPerChunk(0);
  return shape;
}

}  // namespace

PlacedIdx vuxIdxList::operator[](size_t position) const {
  const Entry& entry = m_entries[position];
  return {Describe(position),
          {GetChunkOffset(position, 0), entry.chunkCnt, entry.stride},
          entry.firstValue,
          entry.isList(),
          entry.isList() ? static_cast<size_t>(entry.offset) : 0};
}

IdxPlace vuxIdxList::GetPlace(size_t position) const {
  const Entry& entry = m_entries[position];
  // The last index keeps its whole description. The chunks of any other hold all values up to
  // where the next index begins, as many in each.
  uint64_t valuesPerChunk = m_lastIdx.valuesPerChunk();
  if (position + 1 != size()) {
    // Four chunks that begin at value 100, before an index that begins at 500, hold 400 / 4 = 100
    // values each. An index without chunks can stay in front of a partial chunk, hence the test
    // for 0.
    valuesPerChunk = entry.chunkCnt != 0 ? GetValueCnt(position) / entry.chunkCnt : 0;
  }
  return {{entry.offset, entry.chunkCnt, entry.stride},
          entry.firstValue,
          valuesPerChunk,
          entry.shape(),
          entry.isList()};
}

uint64_t vuxIdxList::GetValueCnt(size_t position) const {
  const Entry& entry = m_entries[position];
  if (position + 1 == size()) return entry.chunkCnt * m_lastIdx.valuesPerChunk();
  return m_entries[position + 1].firstValue - entry.firstValue;
}

vuxIdx vuxIdxList::Describe(size_t position) const {
  if (position + 1 == size()) return m_lastIdx;
  return Describe(position, GetPlace(position).valuesPerChunk);
}

vuxIdx vuxIdxList::Describe(size_t position, uint64_t valuesPerChunk) const {
  const Entry& entry = m_entries[position];
  vuxIdx idx = m_shapes[entry.shape()];
  idx.SetValuesPerChunk(valuesPerChunk);
  // Has to follow SetValuesPerChunk, which overwrites the chunk size with count x typeSize().
  if (idx.type() == vuxTypeString) idx.SetTotalSize(m_stringChunkSizes[entry.chunkSizeAt]);
  return idx;
}

uint64_t vuxIdxList::GetChunkOffset(size_t position, uint64_t chunk) const {
  const Entry& entry = m_entries[position];
  return entry.isList() ? m_listedOffsets[static_cast<size_t>(entry.offset + chunk)]
                        : entry.offset + chunk * entry.stride;
}

uint64_t vuxIdxList::GetTotalSize() const {
  uint64_t size = 0;
  for (size_t position = 0; position < m_entries.size(); ++position) {
    if (m_entries[position].chunkCnt == 0) continue;
    size += m_entries[position].chunkCnt * Describe(position).GetChunkSize();
  }
  return size;
}

uint64_t vuxIdxList::GetRunCnt() const {
  uint64_t count = 0;
  for (size_t position = 0; position < m_entries.size(); ++position) {
    const Entry& entry = m_entries[position];
    count += entry.isList() ? entry.chunkCnt : 1;
  }
  return count;
}

size_t vuxIdxList::FindValue(uint64_t value) const {
  // The first index that begins after the value.
  size_t low = 0;
  size_t high = size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (m_entries[middle].firstValue <= value) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // With first values 0, 100 and 100, value 100 gives low = 3 and so position 2, passing over the
  // index without chunks at 1. The first index begins at 0, so low is at least 1 unless the list
  // is empty.
  return low - 1;
}

void vuxIdxList::Reserve(const vuxIdx& idx) {
  if (std::max(size(), m_shapes.size()) + kMaxIdxsPerSgmt > kMaxShapes) {
    ThrowVuxError(vuxErrOutOfMemory);
  }
  m_entries.Reserve(kMaxIdxsPerSgmt);
  m_shapes.Reserve(kMaxIdxsPerSgmt);
  // A list begins with an index before it.
  if (!empty()) m_listedOffsets.Reserve(kMaxListedPerSgmt);
  if (idx.type() == vuxTypeString) m_stringChunkSizes.Reserve(kMaxIdxsPerSgmt);
}

void vuxIdxList::AppendIdx(const vuxIdx& idx, Chunks chunks) noexcept {
  m_damaged |= idx.isDamaged();
  if (empty()) return Push(idx, chunks);

  // TryAppend looks at chunk chunkCnt - 1, so a last index without chunks has to be gone before it
  // runs.
  if (m_entries.back().chunkCnt == 0) {
    PopLast();
    return Push(idx, chunks);
  }
  const bool merged = MayShareIdx(m_lastIdx, idx) &&
                      (chunks.count == 0 || TryAppend(chunks) || MergeAsList(chunks));
  if (!merged) Push(idx, chunks);
}

void vuxIdxList::AddPartialChunkIdx(const vuxIdx& idx, uint64_t offset, uint64_t count) noexcept {
  m_damaged |= idx.isDamaged();
  m_valuesPerChunkBeforePartial = m_lastIdx.valuesPerChunk();
  vuxIdx partial = idx;
  // A whole chunk of strings keeps its size, which does not follow from the count.
  if (count != idx.valuesPerChunk()) partial.SetValuesPerChunk(count);
  // Pushed without a try at merging, so that RemovePartialChunkIdx can take back exactly one
  // entry.
  Push(partial, {offset, 1, partial.GetChunkSize()});
}

void vuxIdxList::RemovePartialChunkIdx() noexcept {
  PopLast();
  // PopLast derives 0 values per chunk for an index without chunks, so the number saved before the
  // push is put back.
  if (!empty()) m_lastIdx = Describe(size() - 1, m_valuesPerChunkBeforePartial);
}

uint32_t vuxIdxList::AddShape(const vuxIdx& idx) noexcept {
  vuxIdx shape = ShapeOf(idx);
  // An equal shape further back is stored again, which costs room but changes no answer. Shapes
  // stay when their index is popped, so a later Push can find them.
  for (size_t back = 1; back <= std::min(kShapesSearched, m_shapes.size()); ++back) {
    const vuxIdx& known = m_shapes[m_shapes.size() - back];
    if (MayShareIdx(known, shape) && known.isDamaged() == shape.isDamaged()) {
      return static_cast<uint32_t>(m_shapes.size() - back);
    }
  }
  m_shapes.push_back(std::move(shape));
  return static_cast<uint32_t>(m_shapes.size() - 1);
}

void vuxIdxList::Push(const vuxIdx& idx, Chunks chunks) noexcept {
  // GetValueCnt() needs the m_lastIdx of the index before, which is why m_lastIdx is replaced at
  // the end.
  Entry entry{chunks.offset, chunks.stride, chunks.count, GetValueCnt(), AddShape(idx), 0};
  if (idx.type() == vuxTypeString) {
    entry.chunkSizeAt = static_cast<uint32_t>(m_stringChunkSizes.size());
    m_stringChunkSizes.push_back(idx.GetChunkSize());
  }
  m_entries.push_back(entry);
  m_lastIdx = idx;
}

// The index before becomes the last. Its values per chunk follow from where the removed one
// begins, unless it has no chunks: then it is replaced next, or its description is put back.
void vuxIdxList::PopLast() noexcept {
  // Describe reads the first value of the entry being removed, so this comes before the pop.
  if (size() > 1) m_lastIdx = Describe(size() - 2);
  if (m_shapes[m_entries.back().shape()].type() == vuxTypeString) m_stringChunkSizes.pop_back();
  m_entries.pop_back();
}

bool vuxIdxList::TryAppend(Chunks chunks) noexcept {
  const size_t last = size() - 1;
  Entry& entry = m_entries.back();
  // Three chunks from 1000 at stride 80 end with the one at 1160, so only chunks at 1240 go on
  // from there.
  const uint64_t nextOffset = GetChunkOffset(last, entry.chunkCnt - 1) + entry.stride;
  if (chunks.offset != nextOffset || chunks.stride != entry.stride) return false;
  if (entry.isList()) SplitOffLastChunk();
  // After a split the last entry is a new one, which `entry` does not name.
  m_entries.back().chunkCnt += chunks.count;
  return true;
}

bool vuxIdxList::MergeAsList(Chunks chunks) noexcept {
  Entry& last = m_entries.back();
  if (chunks.count != 1 || m_lastIdx.pelko() != nullptr) return false;
  if (!last.isList()) {
    if (last.chunkCnt != 1) return false;
    // The offsets of the last list are the tail of m_listedOffsets, so only the last entry can
    // grow as a list. With 7 offsets there already, this one lands at 7, which becomes the entry's
    // offset.
    m_listedOffsets.push_back(last.offset);
    last.shapeAndForm |= kListForm;
    last.offset = m_listedOffsets.size() - 1;
  }
  m_listedOffsets.push_back(chunks.offset);
  last.stride = chunks.stride;
  ++last.chunkCnt;
  return true;
}

void vuxIdxList::SplitOffLastChunk() noexcept {
  Entry& list = m_entries.back();
  const Chunks lastChunk{m_listedOffsets.back(), 1, list.stride};
  m_listedOffsets.pop_back();
  if (--list.chunkCnt == 1) {
    list.shapeAndForm &= ~kListForm;
    list.offset = m_listedOffsets.back();
    m_listedOffsets.pop_back();
  }
  // The count was lowered first, so that Push computes the right first value. A list of chunks at
  // 100 and 300 becomes one chunk at 100 and a new index at 300, which TryAppend then extends.
  Push(m_lastIdx, lastChunk);
}

}  // namespace vuxo
