// A chunk of n strings is n end offsets, counted from the first byte of text, and then the text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "source/file/cached_reader.h"
#include "source/format/idx_list.h"

namespace vuxo {

// Walks a range of a string channel in the data file, a bounded batch of neighbouring strings at
// a time. The caller holds the I/O lock.
class StringReader {
 public:
  // The range is cut to the values that exist. Raises vuxErrNotStringChannel.
  StringReader(vuxFileHandle& data, uint64_t dataSize, const vuxIdxList& list, uint64_t first,
               uint64_t count);

  // Moves to the next batch; false when the range is done. End offsets that decrease or pass the
  // end of their chunk raise vuxErrDamaged.
  bool NextBatch();

  // The lengths of the batch's strings, and their sum.
  const std::vector<uint32_t>& lengths() const { return m_lengths; }
  uint32_t textSize() const { return m_textSize; }

  // `size` bytes of the batch's text from `offset` on, valid until the next call.
  std::string_view ViewText(uint32_t offset, uint32_t size);

 private:
  void ReadLengths(const PlacedIdx& placed, uint64_t chunkOffset, uint64_t first, uint32_t count);

  CachedReader m_reader;
  const vuxIdxList& m_list;
  uint64_t m_next;
  uint64_t m_end;

  std::vector<uint32_t> m_lengths;
  uint64_t m_textOffset = 0;
  uint32_t m_textSize = 0;
  uint64_t m_readAhead = 0;
};

}  // namespace vuxo
