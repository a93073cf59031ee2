// Where values lie in one chunk.
#include "source/file/segment_layout.h"

#include <algorithm>

namespace vuxo {
namespace {

using Member = SegmentLayout::Member;

bool IsPelko(const Member& member) {
  return member.idx && member.idx->pelko() != nullptr && member.idx->valuesPerChunk() != 0;
}

const vuxFCScaler& GetFirstRecord(const vuxIdx& idx) {
  return idx.pelko()->AsFormatChanging()->scalers().front();
}

// The blocks of the raw buffers, as the channels with a data type of their own describe them: each
// buffer holds as many samples as the channels that lie in it have values.
class PelkoBlocks {
 public:
  explicit PelkoBlocks(const std::vector<Member>& members) {
    for (const Member& member : members) {
      if (!IsPelko(member) || !IsPelkoFCIdxWithScalers(&*member.idx)) continue;
      if (m_widths == nullptr) m_widths = &member.idx->pelko()->widths();
      m_counts.resize(m_widths->size());
      const uint32_t buffer = GetFirstRecord(*member.idx).rawBuffer;
      if (buffer < m_counts.size()) m_counts[buffer] = member.idx->valuesPerChunk();
    }
    for (size_t buffer = 0; buffer < m_counts.size(); ++buffer) {
      m_starts.push_back(m_size);
      m_size = CheckedAdd(m_size, CheckedMul(m_counts[buffer], (*m_widths)[buffer]));
    }
  }

  bool exist() const { return m_widths != nullptr; }
  uint64_t size() const { return m_size; }

  // Turns the channel's record into an offset and a stride. False when it does not fit the blocks.
  bool Place(Member& member) const {
    vuxIdx& idx = *member.idx;
    const vuxFCScaler& record = GetFirstRecord(idx);
    if (idx.pelko()->widths() != *m_widths || record.rawBuffer >= m_counts.size()) return false;
    const uint32_t width = (*m_widths)[record.rawBuffer];
    if (idx.type() == vuxTypeString || idx.typeSize() == 0 ||
        uint64_t{record.byteOffset} + idx.typeSize() > width ||
        idx.valuesPerChunk() > m_counts[record.rawBuffer]) {
      return false;
    }
    member.offset = m_starts[record.rawBuffer] + record.byteOffset;
    idx.SetValueStride(width);
    return true;
  }

 private:
  const std::vector<uint32_t>* m_widths = nullptr;
  std::vector<uint64_t> m_counts;
  std::vector<uint64_t> m_starts;
  uint64_t m_size = 0;
};

// For a channel of raw Pelko data, every buffer holds as many samples as it has values.
uint64_t GetRawPelkoSize(const vuxIdx& idx) {
  return CheckedMul(idx.pelko()->GetSampleWidth(), idx.valuesPerChunk());
}

}  // namespace

bool SegmentLayout::Arrange(bool interleaved, ByteOrder order) {
  m_interleaved = interleaved;
  m_chunkSize = 0;
  m_rowSize = 0;
  for (Member& member : m_members) {
    member.offset = 0;
    member.hasChunks = member.hasRawData() && member.idx->pelko() == nullptr;
    member.endsInPartialChunk = false;
    if (!member.idx) continue;
    member.idx->SetOrder(order);
    member.idx->SetValueStride(0);
    member.idx->SetDamaged(false);
  }

  if (!interleaved) {
    ArrangeBlocks();
  } else if (!ArrangeRows()) {
    return false;
  }
  ArrangePelkoData();
  return true;
}

void SegmentLayout::ArrangeBlocks() {
  for (Member& member : m_members) {
    if (!member.hasChunks) continue;
    member.offset = m_chunkSize;
    m_chunkSize = CheckedAdd(m_chunkSize, member.idx->GetChunkSize());
  }
}

bool SegmentLayout::ArrangeRows() {
  const auto hasChunks = [](const Member& member) { return member.hasChunks; };
  const auto first = std::find_if(m_members.begin(), m_members.end(), hasChunks);
  if (first == m_members.end()) return true;
  if (first->idx->type() == vuxTypeString) {
    // A channel that is alone has nothing to be interleaved with.
    ArrangeBlocks();
    return std::none_of(first + 1, m_members.end(), hasChunks);
  }

  const uint64_t rowCnt = first->idx->valuesPerChunk();
  for (Member& member : m_members) {
    if (!member.hasChunks) continue;
    if (member.idx->type() == vuxTypeString || member.idx->valuesPerChunk() != rowCnt) return false;
    member.offset = m_rowSize;
    m_rowSize += member.idx->typeSize();
  }
  for (Member& member : m_members) {
    if (member.hasChunks) member.idx->SetValueStride(CheckedU32(m_rowSize));
  }
  m_chunkSize = CheckedMul(m_rowSize, rowCnt);
  return true;
}

// The Pelko channels of a segment all share one set of blocks.
void SegmentLayout::ArrangePelkoData() {
  const auto first = std::find_if(m_members.begin(), m_members.end(), IsPelko);
  if (first == m_members.end()) return;
  const PelkoBlocks blocks(m_members);
  const uint64_t size = blocks.exist() ? blocks.size() : GetRawPelkoSize(*first->idx);

  for (Member& member : m_members) {
    if (!IsPelko(member)) continue;
    if (IsPelkoFCIdxWithScalers(&*member.idx)) {
      member.hasChunks = blocks.Place(member);
    } else {
      const uint64_t ownSize = GetRawPelkoSize(*member.idx);
      member.hasChunks = ownSize != 0 && ownSize <= size;
    }
    member.idx->SetDamaged(!member.hasChunks);
    member.offset += m_chunkSize;
  }
  m_chunkSize = CheckedAdd(m_chunkSize, size);
}

}  // namespace vuxo
