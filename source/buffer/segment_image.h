#pragma once

#include <cstdint>
#include <vector>

#include "source/buffer/segment_plan.h"

namespace vuxo {

// The bytes of a planned segment, as pieces for one gathered write. Staged values are not copied
// again: the pieces point to them. One image serves flush after flush and keeps its memory, unless
// a single flush needed a lot of it.
class SegmentImage {
 public:
  // Starts an image. A raw block is never changed where it lies.
  void GatherRawData(SegmentPlan& plan, ByteSpan rawBlock, ByteOrder order);
  void StartWithoutRawData();
  // Ends the image of a flush. What a large one needed goes back to the heap.
  void Recycle() noexcept;

  // Adds the header. `leadIn` comes with its version and table of contents. With `alignFrom`, the
  // position in the data file where the header goes, it is padded so that the raw data starts on
  // a page of its own.
  void BuildHeader(SegmentPlan& plan, vuxLeadIn leadIn, bool mayRepeatIdx,
                   std::optional<uint64_t> alignFrom);

  uint64_t rawSize() const { return m_rawSize; }
  const vuxLeadIn& leadIn() const { return m_leadIn; }
  ByteBuffer& header() { return m_header; }

  // The header, which is empty unless it was built, and then the raw data.
  const std::vector<ByteSpan>& pieces() const { return m_pieces; }

 private:
  void AddPiece(ByteSpan piece);
  void ReverseRows(const SegmentLayout& layout, ByteSpan rows, ByteOrder order);
  void JoinPieces();

  vuxLeadIn m_leadIn;
  ByteBuffer m_header;
  ByteBuffer m_outBuf;
  std::vector<ByteSpan> m_pieces;
  uint64_t m_rawSize = 0;
};

}  // namespace vuxo
