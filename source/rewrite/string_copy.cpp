/*
 * Copies the kept strings of a channel into one chunk, end offsets first and text behind them.
 * Both areas grow at the same time, so two GatheringWriters share `piece`, half each, while a
 * StringReader delivers the source in batches. MeasureStrings walks the same strings beforehand to
 * get the size of the chunk.
 */
#include <algorithm>
#include <cstring>

#include "source/file/string_reader.h"
#include "source/format/data_type.h"
#include "source/rewrite/raw_copy.h"

namespace vuxo {
namespace {

// Fills a stretch of the target from front to back, gathering small additions into large writes.
class GatheringWriter {
 public:
  GatheringWriter(TargetFile& target, uint64_t position, uint8_t* buffer, size_t capacity)
      : m_target(target), m_position(position), m_buffer(buffer), m_capacity(capacity) {}

  // Room for the caller to fill, of at most the capacity.
  uint8_t* Extend(size_t size) {
    // The caller fills the room before its next call, which may flush it. With a capacity of 100
    // and 90 bytes used, a request for 20 writes out the 90 and starts again at the front.
    if (size > m_capacity - m_used) Flush();
    m_used += size;
    return m_buffer + m_used - size;
  }

  void Flush() {
    m_target.Write(m_position, m_buffer, m_used);
    m_position += m_used;
    m_used = 0;
  }

 private:
  TargetFile& m_target;
  uint64_t m_position;
  uint8_t* m_buffer;
  size_t m_capacity;
  size_t m_used = 0;
};

StringReader ReadKeptStrings(const vuxFile& source, const KeptObj& channel) {
  return {source.data(), source.dataSize(), channel.obj->GetIdxList(), channel.first,
          channel.count};
}

// In parts, because a single string may be larger than all the memory there is.
void CopyBatchText(StringReader& reader, GatheringWriter& text, uint32_t maxPartSize) {
  for (uint32_t done = 0; done < reader.textSize();) {
    // Extend cannot give more than its capacity, so `maxPartSize` must not exceed that;
    // CopyStrings passes half of the piece for both.
    const uint32_t size = std::min(reader.textSize() - done, maxPartSize);
    const std::string_view part = reader.ViewText(done, size);
    std::memcpy(text.Extend(size), part.data(), size);
    done += size;
  }
}

}  // namespace

uint64_t MeasureStrings(const vuxFile& source, const KeptObj& channel) {
  // Each string takes an end offset besides its text, even an empty one.
  uint64_t size = channel.count * kEndOffsetSize;
  StringReader reader = ReadKeptStrings(source, channel);
  while (reader.NextBatch()) size += reader.textSize();
  return size;
}

void CopyStrings(const vuxFile& source, const PlacedObj& channel, TargetFile& target,
                 ByteBuffer& piece) {
  const auto half = static_cast<uint32_t>(piece.size() / 2);
  const uint64_t textPosition = channel.position + channel.count * kEndOffsetSize;
  GatheringWriter endOffsets(target, channel.position, piece.data(), half);
  GatheringWriter text(target, textPosition, piece.data() + half, half);

  // Runs on from batch to batch, because the offsets count from the start of the chunk's text:
  // lengths 3, 0 and 5 give 3, 3 and 8.
  uint32_t endOffset = 0;
  StringReader reader = ReadKeptStrings(source, channel);
  while (reader.NextBatch()) {
    for (const uint32_t length : reader.lengths()) {
      endOffset += length;
      Store(endOffsets.Extend(kEndOffsetSize), endOffset, target.order());
    }
    CopyBatchText(reader, text, half);
  }
  // Extend writes only when room runs out, so the remainder of both areas reaches the target here.
  endOffsets.Flush();
  text.Flush();
}

}  // namespace vuxo
