/*
 * Assembles the bytes of a segment as a list of spans whose first slot is kept for the header.
 * GatherRawData or StartWithoutRawData must come first, because BuildHeader fills that slot and
 * needs the raw size for the lead-in. The spans point into the image's own buffers, the caller's
 * block and the staged values, so all of these must stay unchanged until the write is done.
 * Recycle then ends the round.
 */
#include "source/buffer/segment_image.h"

#include <algorithm>
#include <cstring>

#include "source/format/object_entry.h"

namespace vuxo {
namespace {

constexpr uint32_t kRawDataAlignment = 4096;
// What one system call can gather.
constexpr size_t kMaxPieceCnt = 1024;
// Rows are reversed column by column, so many at a time as stay in the processor's cache.
constexpr size_t kTileSize = size_t{32} * 1024;

}  // namespace

void SegmentImage::StartWithoutRawData() {
  m_pieces.assign(1, ByteSpan{});
  m_rawSize = 0;
}

void SegmentImage::Recycle() noexcept {
  m_pieces.clear();
  m_rawSize = 0;
  m_header.Recycle();
  m_outBuf.Recycle();
}

void SegmentImage::GatherRawData(SegmentPlan& plan, ByteSpan rawBlock, ByteOrder order) {
  StartWithoutRawData();
  if (rawBlock.size != 0 && NeedsSwap(order)) {
    ReverseRows(plan.layout(), rawBlock, order);
    rawBlock.data = m_outBuf.data();
  }
  AddPiece(rawBlock);
  for (const vuxObj* obj : plan.written()) {
    const WriteBuffer& staged = obj->staged();
    AddPiece({staged.endOffsets().data(), staged.endOffsets().size()});
    AddPiece({staged.bytes().data(), staged.bytes().size()});
  }
  // The header's slot is part of this count, although it is still empty.
  if (m_pieces.size() > kMaxPieceCnt) JoinPieces();
}

void SegmentImage::AddPiece(ByteSpan piece) {
  if (piece.size == 0) return;
  m_pieces.push_back(piece);
  m_rawSize += piece.size;
}

void SegmentImage::ReverseRows(const SegmentLayout& layout, ByteSpan rows, ByteOrder order) {
  m_outBuf.Clear();
  m_outBuf.Resize(rows.size);
  const auto rowSize = static_cast<size_t>(layout.rowSize());
  // Rounds the tile down to whole rows: rows of 24 bytes give 1365 rows, or 32760 bytes. A row
  // longer than kTileSize gets a tile of its own.
  const size_t tileSize = std::max(kTileSize / rowSize, size_t{1}) * rowSize;
  for (size_t tile = 0; tile < rows.size; tile += tileSize) {
    const size_t rowCnt = std::min(tileSize, rows.size - tile) / rowSize;
    for (const SegmentLayout::Member& column : layout.members()) {
      if (!column.hasChunks) continue;
      const size_t offset = tile + static_cast<size_t>(column.offset);
      CopyStridedValues(m_outBuf.data() + offset, rowSize,
                        static_cast<const uint8_t*>(rows.data) + offset, rowSize, rowCnt,
                        ValueShape::Of(column.idx->type(), column.idx->typeSize(), order));
    }
  }
}

void SegmentImage::JoinPieces() {
  m_outBuf.Clear();
  m_outBuf.Reserve(m_rawSize);
  for (const ByteSpan& piece : m_pieces) m_outBuf.Append(piece.data, piece.size);
  StartWithoutRawData();
  AddPiece({m_outBuf.data(), m_outBuf.size()});
}

void SegmentImage::BuildHeader(SegmentPlan& plan, vuxLeadIn leadIn, bool mayRepeatIdx,
                               std::optional<uint64_t> alignFrom) {
  // Keeps room for the lead-in, whose offsets are known only once the entries and the padding are
  // in place.
  m_header.Resize(kLeadInSize);
  ByteWriter flat(m_header, leadIn.order());
  if (leadIn.Has(kTocMetaData)) flat.Write(static_cast<uint32_t>(plan.entries().size()));
  for (const SegmentPlan::Entry& entry : plan.entries()) {
    const vuxObj& fileObj = *entry.member->obj;
    const std::optional<vuxIdx>& idx = entry.member->idx;
    WriteObjEntry(flat, fileObj.GetName(), idx ? &*idx : nullptr,
                  mayRepeatIdx ? fileObj.GetIdxList().GetLastIdx() : nullptr, entry.props);
  }
  // At position 10000 with a header of 500 bytes, 1788 bytes of padding bring the raw data to
  // 12288. A header that already ends on a boundary gets a full 4096 bytes more.
  if (alignFrom) {
    const auto pad =
        static_cast<size_t>(kRawDataAlignment - (*alignFrom + m_header.size()) % kRawDataAlignment);
    std::memset(flat.Extend(pad), 0, pad);
  }

  leadIn.rawDataOffset = m_header.size() - kLeadInSize;
  // The newer version leaves its last segment open, so that later flushes can extend it.
  leadIn.nextSgmtOffset =
      leadIn.version >= vuxVersion4713 ? kOpenSegment : leadIn.rawDataOffset + m_rawSize;
  leadIn.updateFlatBuffer(m_header.data());
  m_leadIn = leadIn;
  // Comes last, since a header that grew after this could move its memory away from the span.
  m_pieces.front() = {m_header.data(), m_header.size()};
}

}  // namespace vuxo
