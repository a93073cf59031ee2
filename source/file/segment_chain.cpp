#include "source/file/segment_chain.h"

#include <algorithm>
#include <array>
#include <utility>

#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

uint64_t GetTotalSize(const ByteSpan* pieces, size_t pieceCnt) {
  uint64_t size = 0;
  for (size_t i = 0; i < pieceCnt; ++i) size += pieces[i].size;
  return size;
}

void WriteIndexHeader(vuxFileHandle& index, uint64_t position, ByteSpan header) {
  const std::array<ByteSpan, 2> pieces{{{kIndexTag.data(), kIndexTag.size()},
                                        {static_cast<const uint8_t*>(header.data) + kDataTag.size(),
                                         header.size - kDataTag.size()}}};
  index.InsertIntoFile(position, pieces.data(), pieces.size());
}

}  // namespace

SegmentChain::Transaction::Transaction(SegmentChain& chain)
    : m_chain(chain), m_before(chain.m_end) {
  if (m_chain.m_needsRestore) m_chain.Restore();
}

SegmentChain::Transaction::~Transaction() {
  if (!m_chain.m_needsRestore) return;
  m_chain.m_end = m_before;
  TryQuietly([&] { m_chain.Restore(); });
}

void SegmentChain::Transaction::Commit() noexcept {
  m_chain.m_preserved.clear();
  m_chain.m_needsRestore = false;
}

void SegmentChain::Preserve(uint64_t position, uint64_t size) {
  ByteBuffer bytes(std::min(size, m_end.dataSize - position));
  data->ReadAt(position, bytes.data(), bytes.size());
  m_preserved.push_back({position, std::move(bytes)});
  m_needsRestore = true;
}

void SegmentChain::Restore() {
  for (; !m_preserved.empty(); m_preserved.pop_back()) {
    const auto& [position, bytes] = m_preserved.back();
    data->InsertIntoFile(position, {bytes.data(), bytes.size()});
  }
  // Cut first: a segment that got its length back with more behind it would end in no lead-in.
  data->TrimFile(m_end.dataSize);
  if (index) index->TrimFile(m_end.indexSize);
  if (m_end.dataSize != 0) PatchBothFiles(m_end.nextSgmtOffset);
  m_needsRestore = false;
}

void SegmentChain::BeginWrite(uint64_t position, uint64_t size) {
  data->CheckWritable(position, size);
  m_needsRestore = true;
  // After a crash, zeros behind an open segment would be taken for its values.
  if (m_end.hasZeroTail) data->TrimFile(m_end.dataSize);
  m_end.hasZeroTail = false;
}

void SegmentChain::AppendSegment(const vuxLeadIn& leadIn, const std::vector<ByteSpan>& pieces) {
  const ByteSpan header = pieces.front();
  const uint64_t size = GetTotalSize(pieces.data(), pieces.size());
  BeginWrite(m_end.dataSize, size);
  FlushNextSgmtOffset();
  if (index) WriteIndexHeader(*index, m_end.indexSize, header);
  data->InsertIntoFile(m_end.dataSize, pieces.data(), pieces.size());
  m_end.Append(leadIn, size);
  m_end.isOurs = true;
}

void SegmentChain::WriteRawData(uint64_t position, const ByteSpan* pieces, size_t pieceCnt) {
  const uint64_t size = GetTotalSize(pieces, pieceCnt);
  const bool grows = position + size > m_end.dataSize;
  if (grows) {
    BeginWrite(position, size);
    // The offset is reopened first: after a crash, a reader would take the new values for a
    // lead-in.
    SetNextSgmtOffset(kOpenSegment);
  }
  data->InsertIntoFile(position, pieces, pieceCnt);
  if (grows) {
    m_end.dataSize = position + size;
    m_end.isOurs = true;
  }
}

void SegmentChain::FlushNextSgmtOffset() {
  if (m_end.isOurs) SetNextSgmtOffset(m_end.dataSize - m_end.markDataSize - kLeadInSize);
}

void SegmentChain::SetNextSgmtOffset(uint64_t offset) {
  if (offset == m_end.nextSgmtOffset) return;
  m_needsRestore = true;
  PatchBothFiles(offset);
  m_end.nextSgmtOffset = offset;
}

void SegmentChain::PatchBothFiles(uint64_t offset) {
  PatchNextSgmtOffset(*data, m_end.markDataSize, offset, m_end.order);
  if (index) PatchNextSgmtOffset(*index, m_end.markIndexSize, offset, m_end.order);
}

void SegmentChain::FlushToDevice() const {
  data->FlushFileBuffers();
  if (index) index->FlushFileBuffers();
}

void ChainEnd::Append(const vuxLeadIn& leadIn, uint64_t size) {
  markDataSize = dataSize;
  markIndexSize = indexSize;
  rawStart = dataSize + kLeadInSize + leadIn.rawDataOffset;
  nextSgmtOffset = leadIn.nextSgmtOffset;
  order = leadIn.order();
  dataSize += size;
  indexSize += kLeadInSize + leadIn.rawDataOffset;
}

void PatchNextSgmtOffset(vuxFileHandle& storage, uint64_t position, uint64_t offset,
                         ByteOrder order) {
  std::array<uint8_t, sizeof offset> bytes{};
  Store(bytes.data(), offset, order);
  storage.InsertIntoFile(position + vuxLeadIn::GetNextSgmtOffsetPos(),
                         {bytes.data(), bytes.size()});
}

}  // namespace vuxo
