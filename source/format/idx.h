// A raw-data index says what one chunk of a channel holds. In a metadata block it is
//
//   length:u32  type:u32  dimension:u32  valuesPerChunk:u64  [chunkSize:u64, for strings]
//
// Where the chunks lie is not in the record: it follows from the segment (see vuxIdxList).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "source/format/bytes.h"
#include "source/format/pelko_idx.h"

namespace vuxo {

// Words that stand in an object entry in place of an index record.
inline constexpr uint32_t kIdxSameAsLast = 0;
inline constexpr uint32_t kIdxNoRawData = 0xFFFFFFFF;

class vuxIdx {
 public:
  // Raises vuxErrUnknownType, or vuxErrDamaged when the size of a chunk overflows.
  vuxIdx(vuxDataType type, uint32_t dimension, uint64_t valuesPerChunk);

  // Reads a standard or a Pelko record. A chunk of strings that is too small for its own end
  // offsets raises vuxErrDamaged; a stated size of 0 stands for the end offsets alone.
  static vuxIdx InitFromBuf(ByteReader& reader);

  // Appends the record, or kIdxSameAsLast when `previous` (which may be null) is identical.
  void updateFlatBuffer(ByteWriter& flat, const vuxIdx* previous) const;

  vuxDataType type() const { return m_type; }
  uint32_t typeSize() const { return m_typeSize; }
  uint32_t dimension() const { return m_dimension; }
  uint64_t valuesPerChunk() const { return m_valuesPerChunk; }

  // The bytes of the channel's own values in one chunk; for strings, end offsets and text.
  uint64_t GetChunkSize() const { return m_chunkSize; }

  // Also sets the chunk size, to count x typeSize(), which the caller knows to fit.
  void SetValuesPerChunk(uint64_t count) {
    m_valuesPerChunk = count;
    m_chunkSize = count * m_typeSize;
  }
  void SetTotalSize(uint64_t chunkSize) { m_chunkSize = chunkSize; }

  // Null for a standard index.
  const vuxPelkoIdx* pelko() const { return m_pelko.get(); }
  void SetPelko(std::shared_ptr<const vuxPelkoIdx> pelko) { m_pelko = std::move(pelko); }

  // What the segment adds to the record: the byte order; the distance from one value to the next,
  // 0 when they lie back to back; and whether a Pelko record contradicts the raw buffers.
  ByteOrder order() const { return m_order; }
  uint32_t GetValueStride() const { return m_valueStride; }
  uint32_t GetValueDistance() const { return m_valueStride != 0 ? m_valueStride : m_typeSize; }
  bool isDamaged() const { return m_damaged; }
  void SetOrder(ByteOrder order) { m_order = order; }
  void SetValueStride(uint32_t stride) { m_valueStride = stride; }
  void SetDamaged(bool damaged) { m_damaged = damaged; }

  // The same record and the same value stride.
  bool isIdentical(const vuxIdx& other) const;

  // A channel keeps its type and dimension for life: raises vuxErrTypeMismatch, and then
  // vuxErrDimensionMismatch, unless this index may follow `earlier` (which may be null).
  void CheckMayFollow(const vuxIdx* earlier) const;

 private:
  vuxDataType m_type;
  uint32_t m_typeSize;
  uint32_t m_dimension;
  uint32_t m_valueStride = 0;
  uint64_t m_valuesPerChunk;
  uint64_t m_chunkSize;
  std::shared_ptr<const vuxPelkoIdx> m_pelko;
  ByteOrder m_order = ByteOrder::kLittle;
  bool m_damaged = false;
};

// A format-changing index of an ordinary data type that has records: its first record says where
// values of that type lie, so they can be read without a scale. False for null.
bool IsPelkoFCIdxWithScalers(const vuxIdx* idx);

}  // namespace vuxo
