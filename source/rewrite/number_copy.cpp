// Channels that were logged together lie mixed in the source, and copying them one after the other
// would read the same stretch once for each. So a batch of channels is copied in rounds: each
// round takes the same fraction of every channel, which one pass over a part of the source serves.
#include "source/file/raw_reader.h"
#include "source/rewrite/raw_copy.h"

namespace vuxo {
namespace {

// A round costs one write for each channel, so more channels would make the writes too small.
constexpr size_t kMaxBatchSize = 64;
constexpr uint64_t kLongRunSize = uint64_t{32} * 1024;

// Such a channel is read as fast alone, and then it is written from front to back, which is what
// file systems like best.
bool LiesInLongRuns(const vuxIdxList& list) {
  uint64_t chunkCnt = 0;
  for (const PlacedIdx& placed : list) {
    if (placed.idx.GetValueStride() > placed.idx.typeSize()) return false;
    chunkCnt += placed.GetChunkCnt();
  }
  return list.GetTotalSize() >= chunkCnt * kLongRunSize;
}

class BatchCopy {
 public:
  BatchCopy(std::vector<const PlacedObj*> channels, ByteBuffer& piece)
      : m_channels(std::move(channels)), m_piece(piece.data()) {
    uint64_t totalSize = 0;
    uint64_t room = piece.size();
    for (const PlacedObj* channel : m_channels) {
      totalSize += channel->rawSize();
      room -= channel->idx->typeSize();  // a share may be rounded up to a whole value
    }
    m_roundCnt = (totalSize + room - 1) / room;
  }

  void Run(vuxFileHandle& source, TargetFile& target) {
    for (uint64_t round = 0; round < m_roundCnt; ++round) {
      ReadShares(source, round);
      WriteShares(target, round);
    }
  }

 private:
  // What one round copies of one channel, counted among its kept values.
  struct Share {
    uint64_t first;
    uint32_t count;
    size_t size;
  };

  Share GetShare(const PlacedObj& channel, uint64_t round) const {
    const uint64_t first = channel.count * round / m_roundCnt;
    const uint64_t end = channel.count * (round + 1) / m_roundCnt;
    const auto count = static_cast<uint32_t>(end - first);
    return {first, count, size_t{count} * channel.idx->typeSize()};
  }

  void ReadShares(vuxFileHandle& source, uint64_t round) {
    m_records.clear();
    uint8_t* values = m_piece;
    for (const PlacedObj* channel : m_channels) {
      const Share share = GetShare(*channel, round);
      if (share.count == 0) continue;
      m_records.emplace_back(channel->obj->GetIdxList(), channel->first + share.first, share.count,
                             values);
      values += share.size;
    }
    LoadRawData(source, m_records.data(), m_records.size());
  }

  void WriteShares(TargetFile& target, uint64_t round) {
    uint8_t* values = m_piece;
    for (const PlacedObj* channel : m_channels) {
      const Share share = GetShare(*channel, round);
      const vuxIdx& idx = *channel->idx;
      const auto shape = ValueShape::Of(idx.type(), idx.typeSize(), target.order());
      if (shape.isReversed()) CopyValues(values, values, share.count, shape);
      target.Write(channel->position + share.first * idx.typeSize(), values, share.size);
      values += share.size;
    }
  }

  std::vector<const PlacedObj*> m_channels;
  uint8_t* m_piece;
  uint64_t m_roundCnt;
  std::vector<vuxLoadRec> m_records;
};

}  // namespace

void CopyNumbers(const vuxFile& source, const std::vector<const PlacedObj*>& channels,
                 TargetFile& target, ByteBuffer& piece) {
  std::vector<const PlacedObj*> batch;
  const auto copyBatch = [&] {
    BatchCopy(batch, piece).Run(source.data(), target);
    batch.clear();
  };
  for (const PlacedObj* channel : channels) {
    if (LiesInLongRuns(channel->obj->GetIdxList())) {
      BatchCopy({channel}, piece).Run(source.data(), target);
    } else {
      batch.push_back(channel);
      if (batch.size() == kMaxBatchSize) copyBatch();
    }
  }
  copyBatch();
}

}  // namespace vuxo
