#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source/model/obj.h"

namespace vuxo {

// The object list of one segment, and where each object's values lie in the segment's chunks. The
// loader and the writer both count values through this class and nothing else, which is why a
// handle that has written a file sees what a later open sees.
class SegmentLayout {
 public:
  struct Member {
    bool hasRawData() const { return idx && idx->GetChunkSize() != 0; }

    vuxObj* obj;                  // the file object
    std::optional<vuxIdx> idx;    // none when the segment holds no raw data of it
    uint32_t writerId = vuxNoId;  // the id of the buffer object that it was written from
    uint64_t offset = 0;          // of its first value in a chunk
    bool hasChunks = false;       // it takes part in every chunk
    bool endsInPartialChunk = false;
    // Its values in the short chunk that ends the segment, if it has any there: the layout that a
    // next segment goes on with.
    std::optional<uint64_t> shortChunkValueCnt = std::nullopt;
  };

  // After a change to the members, Arrange must run again.
  std::vector<Member>& members() { return m_members; }
  const std::vector<Member>& members() const { return m_members; }

  bool isInterleaved() const { return m_interleaved; }
  uint64_t chunkSize() const { return m_chunkSize; }
  // Of interleaved data: one value of each channel.
  uint64_t rowSize() const { return m_rowSize; }
  // Whether the raw data counted so far ends inside a chunk.
  bool hasRemainder() const { return m_hasRemainder; }

  // Works out offsets, value strides and the chunk size. False when the indexes cannot be
  // interleaved: strings among other data, or different numbers of values.
  [[nodiscard]] bool Arrange(bool interleaved, ByteOrder order);

  // Makes room in the members' index lists, so that what follows cannot fail.
  void Reserve();

  // Starts a segment of this layout, which holds no values yet.
  void Begin(uint64_t rawStart) noexcept;
  // Gives each member its index, so that it has a data type even if no value follows.
  void DeclareIndexes() noexcept;

  // A segment after a short chunk goes on in the layout of that chunk, unless its metadata says
  // otherwise: each member has as many values to a chunk as it had there. False when the last
  // segment did not end in a short chunk; else Arrange must run again.
  bool TakeShortChunkLayout() noexcept;

  // The segment has grown to `rawSize` bytes of raw data. With `withRemainder`, bytes beyond the
  // whole chunks are a last, shorter chunk.
  void CountChunks(uint64_t rawSize, bool withRemainder) noexcept;

  // The file ends after `presentSize` bytes of what were to be `rawSize` bytes of raw data. Only
  // values that are wholly there count.
  void CountCutChunks(uint64_t rawSize, uint64_t presentSize, bool withRemainder) noexcept;

 private:
  bool ArrangeRows();
  void ArrangeBlocks();
  void ArrangePelkoData();
  uint64_t GetNextChunkStart() const { return m_rawStart + m_chunkCnt * m_chunkSize; }
  void RemovePartialChunk() noexcept;
  void AddShortChunk(uint64_t size, uint64_t presentSize) noexcept;
  uint64_t AddPresentValues(Member& member, uint64_t offset, uint64_t count,
                            uint64_t presentSize) noexcept;

  std::vector<Member> m_members;
  bool m_interleaved = false;
  uint64_t m_chunkSize = 0;
  uint64_t m_rowSize = 0;

  uint64_t m_rawStart = 0;
  uint64_t m_chunkCnt = 0;
  bool m_hasRemainder = false;
};

}  // namespace vuxo
