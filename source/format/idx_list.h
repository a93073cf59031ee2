// Where all the values of one channel lie in the data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "source/format/idx.h"

namespace vuxo {

// `count` chunks, the first at `offset` in the data file, each `stride` bytes after the last.
struct Chunks {
  uint64_t offset = 0;
  uint64_t count = 0;
  uint64_t stride = 0;
};

// An index and the chunks that it describes. In regular form they lie at equal distances. In list
// form each is the only chunk of its segment, and the list holds their offsets.
struct PlacedIdx {
  uint64_t GetChunkCnt() const { return chunks.count; }
  uint64_t GetValueCnt() const { return chunks.count * idx.valuesPerChunk(); }

  vuxIdx idx;
  Chunks chunks;        // in list form, the stride is that of the last chunk
  uint64_t firstValue;  // the number of values in all earlier indexes
  bool isList = false;
  size_t firstListed = 0;  // in list form, where its offsets begin among those of the list
};

class vuxIdxList {
 public:
  size_t size() const { return m_placed.size(); }
  bool empty() const { return m_placed.empty(); }
  const PlacedIdx& operator[](size_t position) const { return m_placed[position]; }
  auto begin() const { return m_placed.begin(); }
  auto end() const { return m_placed.end(); }

  // Null when the list is empty.
  const vuxIdx* GetLastIdx() const { return empty() ? nullptr : &m_placed.back().idx; }

  uint64_t GetValueCnt() const {
    return empty() ? 0 : m_placed.back().firstValue + m_placed.back().GetValueCnt();
  }
  uint64_t GetTotalSize() const;

  // The measure of fragmentation: one for each regular index and one for each listed chunk.
  uint64_t GetRunCnt() const;

  // Whether any index ever appended was damaged. Such a channel cannot be read.
  bool isDamaged() const { return m_damaged; }

  // The position of the index that holds a value below GetValueCnt(), by binary search.
  size_t FindValue(uint64_t value) const;

  uint64_t GetChunkOffset(const PlacedIdx& placed, uint64_t chunk) const {
    return placed.isList ? m_listedOffsets[placed.firstListed + static_cast<size_t>(chunk)]
                         : placed.chunks.offset + chunk * placed.chunks.stride;
  }

  // Makes room for all that one segment adds: an AppendIdx without chunks, one with chunks and an
  // AddPartialChunkIdx. Those cannot fail, so they can follow a write that has succeeded.
  void Reserve();

  // Adds chunks, merging them into the last index when that is identical:
  // - no chunks add nothing, and a last index without chunks is replaced;
  // - chunks that go on at its stride extend it (the last chunk of a list splits off for that);
  // - one chunk elsewhere joins it in list form, if it is a list or a single chunk and not Pelko.
  // Chunks of another byte order or another vuxPelkoIdx object are never merged.
  void AppendIdx(const vuxIdx& idx, Chunks chunks) noexcept;

  // Adds the first `count` values of a chunk at `offset` as an index of their own. For strings,
  // that must be all of them.
  void AddPartialChunkIdx(const vuxIdx& idx, uint64_t offset, uint64_t count) noexcept;

  // Takes back an AddPartialChunkIdx that was the last change, because the chunk has grown.
  void RemovePartialChunkIdx() noexcept { m_placed.pop_back(); }

 private:
  void Push(const vuxIdx& idx, Chunks chunks) noexcept;
  bool TryAppend(Chunks chunks) noexcept;
  bool MergeAsList(Chunks chunks) noexcept;
  void SplitOffLastChunk() noexcept;

  std::vector<PlacedIdx> m_placed;
  std::vector<uint64_t> m_listedOffsets;
  bool m_damaged = false;
};

}  // namespace vuxo
