/*
 * Delivers scaled values of Pelko data piece by piece. For each piece Read finds the index that
 * holds the next value, binds the chain to its layout, measures how far the piece may go, loads
 * the raw bytes and has the chain scale them into the destination. The order is fixed:
 * MeasurePiece divides by the width that UseLayout computes, and scaling reads through the
 * pointers that LoadPiece sets.
 */
#include "source/scaling/pelko_reader.h"

#include <algorithm>

#include "source/file/raw_reader.h"
#include "source/format/data_type.h"
#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr uint32_t kPieceSize = 256 * 1024;

bool IsReadAlike(const vuxIdx& a, const vuxIdx& b) {
  // Layouts are compared by address, so two with equal contents still end a piece.
  return a.pelko() == b.pelko() && a.order() == b.order();
}

}  // namespace

uint32_t PelkoReader::Read(void* destination, uint64_t first, uint32_t count) {
  // The inner minimum keeps the subtraction from wrapping. Of 100 values, a read of 20 from 90
  // delivers 10, and one from 120 delivers none.
  const uint64_t available = m_list.GetValueCnt() - std::min(first, m_list.GetValueCnt());
  const auto total = static_cast<uint32_t>(std::min<uint64_t>(count, available));
  const size_t valueSize = getTypeSizeFromWkType(m_chain.scaledType());

  for (uint32_t done = 0; done < total;) {
    const size_t position = m_list.FindValue(first + done);
    const vuxIdx& idx = m_list[position].idx;
    UseLayout(idx.pelko());
    const uint32_t piece = MeasurePiece(position, first + done, total - done);
    LoadPiece(first + done, piece);
    m_chain.ScaleRawValues(static_cast<uint8_t*>(destination) + done * valueSize,
                           {m_buffers.data(), idx.order(), 0, piece});
    done += piece;
  }
  return total;
}

void PelkoReader::UseLayout(const vuxPelkoIdx* layout) {
  if (layout == nullptr) ThrowVuxError(vuxErrDamaged);
  if (layout == m_layout) return;
  m_usedBuffers = m_chain.Bind(*layout);
  // Noted only after Bind has returned, so a layout that raised is not taken for a bound one.
  m_layout = layout;
  m_buffers.resize(layout->widths().size());
  m_usedWidth = 0;
  for (const uint32_t buffer : m_usedBuffers) m_usedWidth += layout->widths()[buffer];
}

// Binding has checked that every leaf lies within a sample, so the used width is not 0.
uint32_t PelkoReader::MeasurePiece(size_t position, uint64_t first, uint32_t count) const {
  // A sample of 1000 bytes gives pieces of up to 262 samples. One wider than a piece still goes
  // through, one at a time, so Read always advances.
  const uint64_t end = first + std::clamp<uint64_t>(kPieceSize / m_usedWidth, 1, count);
  for (size_t next = position + 1; next < m_list.size() && m_list[next].firstValue < end; ++next) {
    if (!IsReadAlike(m_list[next].idx, m_list[position].idx)) {
      // The piece stops right before the first index that needs another layout or byte order.
      return static_cast<uint32_t>(m_list[next].firstValue - first);
    }
  }
  return static_cast<uint32_t>(end - first);
}

void PelkoReader::LoadPiece(uint64_t first, uint32_t count) {
  // Sized before any pointer is taken, as resizing may move the bytes.
  m_bytes.Resize(count * m_usedWidth);
  uint8_t* next = m_bytes.data();
  std::vector<vuxLoadRec> records;
  for (const uint32_t buffer : m_usedBuffers) {
    const size_t width = m_layout->widths()[buffer];
    m_buffers[buffer] = {next, width};
    records.push_back(vuxLoadRec::ForRawBuffer(m_list, buffer, first, count, next));
    // Buffers lie one after another: for 100 samples of widths 4 and 2, the second starts at byte
    // 400.
    next += count * width;
  }
  LoadRawData(m_data, records.data(), records.size());
}

}  // namespace vuxo
