#include "source/model/write_buffer.h"

#include <algorithm>

#include "source/format/data_type.h"

namespace vuxo {
namespace {

// Raw Pelko data is read by the records of its last index, and an index made here has none.
void CheckNotRawPelkoData(vuxDataType type, const vuxIdx* inFile) {
  if (type == vuxTypePelkoRaw && inFile != nullptr && inFile->pelko() != nullptr) {
    ThrowVuxError(vuxErrLayout);
  }
}

}  // namespace

// The index of the chunk once `count` more values are in it.
vuxIdx WriteBuffer::DescribeAppend(vuxDataType type, uint64_t count, ByteOrder order,
                                   const vuxIdx* inFile) const {
  vuxIdx idx(type, 1, CheckedU32(m_valueCnt + count));
  idx.SetOrder(order);
  idx.CheckMayFollow(m_valueCnt != 0 ? &*m_idx : inFile);
  return idx;
}

void WriteBuffer::NoteAppend(vuxIdx&& idx) noexcept {
  m_valueCnt = static_cast<uint32_t>(idx.valuesPerChunk());
  m_idx = std::move(idx);
  m_idxCnt = 1;
  m_declared = false;
}

void WriteBuffer::AppendRawValues(vuxDataType type, const void* values, uint32_t count,
                                  ByteOrder order, const vuxIdx* inFile) {
  if (type == vuxTypeString) ThrowVuxError(vuxErrStringsNotAllowed);
  if (IsPelkoFCIdxWithScalers(inFile)) ThrowVuxError(vuxErrLayout);
  vuxIdx idx = DescribeAppend(type, count, order, inFile);
  CheckNotRawPelkoData(type, inFile);
  CheckedU32(idx.GetChunkSize());

  const ValueShape shape = ValueShape::Of(type, idx.typeSize(), order);
  CopyValues(m_bytes.Extend(uint64_t{count} * shape.size), values, count, shape);
  NoteAppend(std::move(idx));
  m_gotNumbers = true;
}

void WriteBuffer::AppendStringValues(const std::vector<std::string_view>& texts, ByteOrder order,
                                     const vuxIdx* inFile) {
  vuxIdx idx = DescribeAppend(vuxTypeString, texts.size(), order, inFile);
  if (texts.empty()) return;

  const uint64_t endOffsetsSize = idx.valuesPerChunk() * kEndOffsetSize;
  uint64_t textSize = m_bytes.size();
  for (const std::string_view text : texts) textSize += text.size();
  idx.SetTotalSize(CheckedU32(endOffsetsSize + textSize));
  m_endOffsets.Reserve(endOffsetsSize);
  m_bytes.Reserve(textSize);

  for (const std::string_view text : texts) {
    m_bytes.Append(text.data(), text.size());
    Store(m_endOffsets.Extend(kEndOffsetSize), static_cast<uint32_t>(m_bytes.size()), order);
  }
  NoteAppend(std::move(idx));
}

void WriteBuffer::SetIdx(vuxIdx declared, ByteOrder order, const vuxIdx* inFile) {
  declared.CheckMayFollow(inFile);
  declared.CheckMayFollow(idx());
  CheckNotRawPelkoData(declared.type(), inFile);
  declared.SetOrder(order);
  m_idx = std::move(declared);
  ++m_idxCnt;
  m_declared = true;
}

uint32_t WriteBuffer::ClipCnt(uint64_t first, uint32_t count) const {
  if (CheckedU32(first) > (m_idx ? m_idx->valuesPerChunk() : 0)) ThrowVuxError(vuxErrBadArgument);
  return first < m_valueCnt ? std::min(count, m_valueCnt - static_cast<uint32_t>(first)) : 0;
}

void WriteBuffer::ReadBufferedValues(void* destination, uint32_t first, uint32_t count) const {
  if (count == 0) return;
  const ValueShape shape = ValueShape::Of(m_idx->type(), m_idx->typeSize(), m_idx->order());
  CopyValues(destination, m_bytes.data() + size_t{first} * shape.size, count, shape);
}

uint32_t WriteBuffer::GetEndOffset(uint32_t value) const {
  return Load<uint32_t>(m_endOffsets.data() + size_t{value} * kEndOffsetSize, m_idx->order());
}

std::string_view WriteBuffer::GetBufferedString(uint32_t value) const {
  const uint32_t begin = value == 0 ? 0 : GetEndOffset(value - 1);
  return {reinterpret_cast<const char*>(m_bytes.data()) + begin, GetEndOffset(value) - begin};
}

void WriteBuffer::Clear() noexcept {
  m_idx.reset();
  m_endOffsets.Recycle();
  m_bytes.Recycle();
  m_valueCnt = 0;
  m_idxCnt = 0;
  m_declared = false;
  m_gotNumbers = false;
}

}  // namespace vuxo
