#include "source/file/string_reader.h"

#include <algorithm>

#include "source/format/data_type.h"
#include "source/foundation/type_checks.h"

namespace vuxo {
namespace {

constexpr uint64_t kMaxBatchCnt = uint64_t{16} * 1024;
constexpr uint64_t kBlockSize = uint64_t{256} * 1024;
constexpr uint64_t kSmallChunkSize = uint64_t{16} * 1024;

// Small chunks are read whole, and several at once when they lie close together.
uint64_t ChooseReadAhead(const PlacedIdx& placed, uint64_t valuesWanted) {
  if (placed.idx.GetChunkSize() > kSmallChunkSize) return 0;
  if (placed.chunks.stride > kSmallChunkSize) return placed.idx.GetChunkSize();
  const uint64_t chunksWanted = (valuesWanted - 1) / placed.idx.valuesPerChunk() + 1;
  return std::min(kBlockSize, std::min(chunksWanted, kBlockSize) * placed.chunks.stride);
}

}  // namespace

StringReader::StringReader(vuxFileHandle& data, uint64_t dataSize, const vuxIdxList& list,
                           uint64_t first, uint64_t count)
    : m_reader(data, dataSize),
      m_list(list),
      m_next(std::min(first, list.GetValueCnt())),
      m_end(m_next + std::min(count, list.GetValueCnt() - m_next)) {
  if (const vuxIdx* idx = list.GetLastIdx()) {
    if (idx->type() != vuxTypeString) ThrowVuxError(vuxErrNotStringChannel);
    CheckDimension(idx->dimension());
  }
  if (list.isDamaged()) ThrowVuxError(vuxErrDamaged);
}

bool StringReader::NextBatch() {
  if (m_next == m_end) return false;
  const PlacedIdx& placed = m_list[m_list.FindValue(m_next)];
  if (placed.idx.pelko() != nullptr) ThrowVuxError(vuxErrDamaged);

  const uint64_t valuesPerChunk = placed.idx.valuesPerChunk();
  const uint64_t chunk = (m_next - placed.firstValue) / valuesPerChunk;
  const uint64_t first = (m_next - placed.firstValue) % valuesPerChunk;
  const uint64_t count = std::min({valuesPerChunk - first, m_end - m_next, kMaxBatchCnt});
  m_readAhead = ChooseReadAhead(placed, m_end - m_next);
  ReadLengths(placed, m_list.GetChunkOffset(placed, chunk), first, static_cast<uint32_t>(count));
  m_next += count;
  return true;
}

void StringReader::ReadLengths(const PlacedIdx& placed, uint64_t chunkOffset, uint64_t first,
                               uint32_t count) {
  // A string begins where the one before it ends.
  const uint32_t before = first != 0 ? 1 : 0;
  const size_t size = size_t{before + count} * kEndOffsetSize;
  ByteReader endOffsets(
      m_reader.View(chunkOffset + (first - before) * kEndOffsetSize, size, m_readAhead), size,
      placed.idx.order());

  const uint32_t begin = before != 0 ? endOffsets.Read<uint32_t>() : 0;
  uint32_t previousEnd = begin;
  m_lengths.resize(count);
  for (uint32_t& length : m_lengths) {
    const auto end = endOffsets.Read<uint32_t>();
    if (end < previousEnd) ThrowVuxError(vuxErrDamaged);
    length = end - previousEnd;
    previousEnd = end;
  }

  const uint64_t tableSize = placed.idx.valuesPerChunk() * kEndOffsetSize;
  if (previousEnd > placed.idx.GetChunkSize() - tableSize) ThrowVuxError(vuxErrDamaged);
  m_textOffset = chunkOffset + tableSize + begin;
  m_textSize = previousEnd - begin;
}

std::string_view StringReader::ViewText(uint32_t offset, uint32_t size) {
  if (size == 0) return "";
  const uint64_t restOfBatch = std::min<uint64_t>(m_textSize - offset, kBlockSize);
  const uint8_t* text =
      m_reader.View(m_textOffset + offset, size, std::max(m_readAhead, restOfBatch));
  return {reinterpret_cast<const char*>(text), size};
}

}  // namespace vuxo
