#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "source/format/idx_list.h"

namespace vuxo {

// A read record: a cursor over the values that one read wants of one channel in the data file, and
// over the memory that they go to. It stands on a run, the wanted values of one chunk, and does no
// I/O itself. The index list must not change while it is in use.
class vuxLoadRec {
 public:
  // For the channel's own values, which arrive in processor order. The range is cut to the values
  // that exist. Meeting a Pelko index that only a scale can read raises vuxErrScalerNotBuilt.
  vuxLoadRec(const vuxIdxList& list, uint64_t first, uint32_t count, void* destination);

  // For the whole samples of one raw buffer, with their bytes as the file holds them. The range
  // must lie in Pelko indexes that have this buffer, with one width that is not 0.
  static vuxLoadRec ForRawBuffer(const vuxIdxList& list, uint32_t rawBuffer, uint64_t first,
                                 uint32_t count, void* destination);

  // The values still to be delivered.
  uint32_t countLeft() const { return m_countLeft; }
  bool isDone() const { return m_countLeft == 0; }

  // Of the current run: where it begins and ends in the data file.
  uint64_t GetFileOffset() const { return m_offset; }
  uint64_t GetEndOffset() const {
    return m_offset + uint64_t{m_runLeft - 1} * m_stride + m_shape.size;
  }

  // The bytes of the current run when they can be read straight into the destination, else 0.
  uint64_t GetContiguousSize() const {
    return m_stride == m_shape.size ? uint64_t{m_runLeft} * m_shape.size : 0;
  }
  uint32_t valueSize() const { return m_shape.size; }
  bool isReversed() const { return m_shape.isReversed(); }
  uint8_t* destination() const { return m_destination; }

  // Hands `wanted` the stretches of the data file that hold values still wanted and begin before
  // `limit`, from the current run on and in ascending order: a run whole, by
  // `wanted.Add(from, to)`, when its values lie at most `maxGap` bytes apart, else its values, by
  // `wanted.AddEach(from, stride, count, size)`. A stretch may end beyond `limit`.
  template <typename Wanted>
  void AddWantedStretches(uint64_t limit, uint64_t maxGap, Wanted& wanted) const;

  // Delivers every further value that lies wholly in `block`, the bytes of the data file from
  // `blockOffset` on. The block must not begin after the current run does.
  void CopyOut(const uint8_t* block, uint64_t blockOffset, size_t blockSize);

  // Accepts `count` values of the current run that were read straight into the destination.
  void AcceptInPlace(uint32_t count);

 private:
  static constexpr uint32_t kOwnValues = vuxNoId;

  vuxLoadRec(const vuxIdxList& list, uint32_t rawBuffer, uint64_t first, uint32_t count,
             void* destination);

  void EnterIdx();
  void EnterRun(uint64_t firstValue);
  void Next();
  void Advance(uint32_t count);

  const vuxIdxList* m_list;
  uint32_t m_rawBuffer;
  uint32_t m_countLeft = 0;  // the current run included
  uint8_t* m_destination;

  // The current index. When its chunks follow one another without a seam, they are all one run.
  size_t m_position = 0;
  // Where its chunks lie, as IdxPlace has it, so that a run finds its chunk without a lookup: a
  // read of many channels keeps a record for each, and they stay small.
  uint64_t m_chunkOffset = 0;
  uint64_t m_chunkStride = 0;
  ValueShape m_shape;
  uint64_t m_stride = 0;
  uint64_t m_offsetInChunk = 0;
  uint64_t m_valuesPerRun = 0;
  uint64_t m_runCnt = 0;

  // The current run.
  uint64_t m_run = 0;
  uint64_t m_offset = 0;
  uint32_t m_runLeft = 0;
  bool m_isList = false;  // of the current index: here it fills what would be padding
};

template <typename Wanted>
void vuxLoadRec::AddWantedStretches(uint64_t limit, uint64_t maxGap, Wanted& wanted) const {
  // Most runs reach beyond the limit, so the record is copied only when it must move on.
  const vuxLoadRec* at = this;
  std::optional<vuxLoadRec> ahead;
  while (!at->isDone() && at->m_offset < limit) {
    if (at->m_stride > at->m_shape.size + maxGap) {
      const uint64_t inReach = (limit - 1 - at->m_offset) / at->m_stride + 1;
      const auto count = static_cast<uint32_t>(std::min<uint64_t>(at->m_runLeft, inReach));
      wanted.AddEach(at->m_offset, at->m_stride, count, at->m_shape.size);
      if (count < at->m_runLeft) return;
    } else {
      wanted.Add(at->m_offset, at->GetEndOffset());
      if (at->GetEndOffset() >= limit) return;
    }
    if (!ahead) ahead = *this;
    ahead->Advance(ahead->m_runLeft);
    at = &*ahead;
  }
}

}  // namespace vuxo
