// Where all the values of one channel lie in the data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "source/format/block_vector.h"
#include "source/format/idx.h"

namespace vuxo {

// `count` chunks, the first at `offset` in the data file, each `stride` bytes after the last.
struct Chunks {
  uint64_t offset = 0;
  uint64_t count = 0;
  uint64_t stride = 0;
};

// An index and the chunks that it describes, as the list hands it out. In regular form they lie at
// equal distances. In list form each is the only chunk of its segment, and the list holds their
// offsets.
struct PlacedIdx {
  uint64_t GetChunkCnt() const { return chunks.count; }
  uint64_t GetValueCnt() const { return chunks.count * idx.valuesPerChunk(); }

  vuxIdx idx;
  Chunks chunks;        // in list form, the stride is that of the last chunk
  uint64_t firstValue;  // the number of values in all earlier indexes
  bool isList = false;
  size_t firstListed = 0;  // in list form, where its offsets begin among those of the list
};

// An index as a reader walks it: where its chunks lie and what they hold. GetShape() lends its
// description, which is not copied, so a walk may take one for each index it passes.
struct IdxPlace {
  uint64_t GetValueCnt() const { return chunks.count * valuesPerChunk; }

  Chunks chunks;  // in list form, the offset is where its offsets begin among those of the list
  uint64_t firstValue;
  uint64_t valuesPerChunk;
  uint32_t shape;
  bool isList;
};

// A logger that changes its numbers of values from flush to flush writes a segment each time, so a
// list may grow by an index for every segment of a long file. It keeps each small: the chunks, and
// where its values begin. The rest of the description (type, byte order, value stride) is kept once
// for all the indexes that share it, and the number of values in a chunk follows from where the
// next index begins. The list grows by blocks, so no append copies all of it.
class vuxIdxList {
 public:
  class Iterator;

  // The indexes are handed out as values, which are good while the list does not change.
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  PlacedIdx operator[](size_t position) const;
  Iterator begin() const;
  Iterator end() const;

  // Null when the list is empty.
  const vuxIdx* GetLastIdx() const { return empty() ? nullptr : &m_lastIdx; }

  uint64_t GetValueCnt() const {
    if (empty()) return 0;
    return m_entries.back().firstValue + m_entries.back().chunkCnt * m_lastIdx.valuesPerChunk();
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
  // The same for the index at `position`.
  uint64_t GetChunkOffset(size_t position, uint64_t chunk) const;

  // The same as operator[] without the copy of the description. The index's values are at
  // GetValueCnt(position), which is cheaper still.
  IdxPlace GetPlace(size_t position) const;
  uint64_t GetValueCnt(size_t position) const;
  // The type, dimension, byte order, value stride and Pelko record of the index; its values per
  // chunk and chunk size are not those of the index. Good while the list does not change.
  const vuxIdx& GetShape(const IdxPlace& place) const { return m_shapes[place.shape]; }
  // In list form, the chunks of a place are at GetListedOffset(place.chunks.offset + chunk).
  uint64_t GetListedOffset(uint64_t listed) const {
    return m_listedOffsets[static_cast<size_t>(listed)];
  }

  // Makes room for all that one segment adds of indexes like `idx`: an AppendIdx without chunks,
  // one with chunks and an AddPartialChunkIdx. Those cannot fail, so they can follow a write that
  // has succeeded.
  void Reserve(const vuxIdx& idx);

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
  void RemovePartialChunkIdx() noexcept;

 private:
  static constexpr uint32_t kListForm = uint32_t{1} << 31;

  // The same size on both processors.
  struct Entry {
    uint32_t shape() const { return shapeAndForm & ~kListForm; }
    bool isList() const { return (shapeAndForm & kListForm) != 0; }

    uint64_t offset;  // of the first chunk; in list form, where its offsets begin
    uint64_t stride;  // in list form, that of the last chunk
    uint64_t chunkCnt;
    uint64_t firstValue;    // the number of values in all earlier indexes
    uint32_t shapeAndForm;  // where its description is in m_shapes, with kListForm
    uint32_t chunkSizeAt;   // of strings, where the size of its chunks is in m_stringChunkSizes
  };
  static_assert(sizeof(Entry) == 40);

  vuxIdx Describe(size_t position) const;
  vuxIdx Describe(size_t position, uint64_t valuesPerChunk) const;
  uint32_t AddShape(const vuxIdx& idx) noexcept;
  void Push(const vuxIdx& idx, Chunks chunks) noexcept;
  void PopLast() noexcept;
  bool TryAppend(Chunks chunks) noexcept;
  bool MergeAsList(Chunks chunks) noexcept;
  void SplitOffLastChunk() noexcept;

  BlockVector<Entry> m_entries;
  BlockVector<vuxIdx> m_shapes;  // each without its values per chunk
  BlockVector<uint64_t> m_listedOffsets;
  BlockVector<uint64_t> m_stringChunkSizes;
  vuxIdx m_lastIdx{vuxTypeVoid, 0, 0};  // the whole description of the last index
  // Of the last index before an AddPartialChunkIdx, which it cannot tell when it has no chunks.
  uint64_t m_valuesPerChunkBeforePartial = 0;
  bool m_damaged = false;
};

// Hands out the indexes as values, in order.
class vuxIdxList::Iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = PlacedIdx;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = PlacedIdx;

  Iterator(const vuxIdxList& list, size_t position) : m_list(&list), m_position(position) {}

  PlacedIdx operator*() const { return (*m_list)[m_position]; }
  Iterator& operator++() {
    ++m_position;
    return *this;
  }
  bool operator==(const Iterator& other) const { return m_position == other.m_position; }
  bool operator!=(const Iterator& other) const { return m_position != other.m_position; }

 private:
  const vuxIdxList* m_list;
  size_t m_position;
};

inline vuxIdxList::Iterator vuxIdxList::begin() const { return {*this, 0}; }
inline vuxIdxList::Iterator vuxIdxList::end() const { return {*this, size()}; }

}  // namespace vuxo
