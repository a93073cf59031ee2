#include "source/format/idx.h"

#include "source/format/data_type.h"

namespace vuxo {
namespace {

constexpr uint32_t kRecordLength = 20;
constexpr uint32_t kStringRecordLength = 28;

bool IsSamePelko(const vuxPelkoIdx* a, const vuxPelkoIdx* b) {
  return a == b || (a != nullptr && b != nullptr && a->isIdentical(*b));
}

}  // namespace

vuxIdx::vuxIdx(vuxDataType type, uint32_t dimension, uint64_t valuesPerChunk)
    : m_type(type),
      m_typeSize(getTypeSizeFromWkType(type)),
      m_dimension(dimension),
      m_valuesPerChunk(valuesPerChunk),
      m_chunkSize(CheckedMul(valuesPerChunk, m_typeSize)) {}

vuxIdx vuxIdx::InitFromBuf(ByteReader& reader) {
  // The type decides which fields follow; the stated length has no say.
  const auto lengthOrTag = reader.Read<uint32_t>();
  const auto type = reader.Read<vuxDataType>();
  const auto dimension = reader.Read<uint32_t>();
  vuxIdx idx(type, dimension, reader.Read<uint64_t>());
  idx.SetOrder(reader.order());

  if (lengthOrTag == kPelkoFormatChangingTag || lengthOrTag == kPelkoDigitalLineTag) {
    idx.SetPelko(vuxPelkoIdx::InitFromBuf(lengthOrTag, reader));
  } else if (type == vuxTypeString) {
    const auto statedSize = reader.Read<uint64_t>();
    if (statedSize == 0) return idx;
    if (statedSize < idx.GetChunkSize()) ThrowVuxError(vuxErrDamaged);
    idx.SetTotalSize(statedSize);
  }
  return idx;
}

void vuxIdx::updateFlatBuffer(ByteWriter& flat, const vuxIdx* previous) const {
  if (previous != nullptr && isIdentical(*previous)) return flat.Write(kIdxSameAsLast);

  const bool isString = m_type == vuxTypeString;
  const uint32_t length = isString ? kStringRecordLength : kRecordLength;
  flat.Write(m_pelko ? m_pelko->tag() : length);
  flat.Write(m_type);
  flat.Write(m_dimension);
  flat.Write(m_valuesPerChunk);
  if (m_pelko) {
    m_pelko->updateFlatBuffer(flat);
  } else if (isString) {
    flat.Write(m_chunkSize);
  }
}

bool vuxIdx::isIdentical(const vuxIdx& other) const {
  return m_valuesPerChunk == other.m_valuesPerChunk && m_chunkSize == other.m_chunkSize &&
         m_type == other.m_type && m_dimension == other.m_dimension &&
         m_valueStride == other.m_valueStride && IsSamePelko(pelko(), other.pelko());
}

void vuxIdx::CheckMayFollow(const vuxIdx* earlier) const {
  if (earlier == nullptr) return;
  if (m_type != earlier->m_type) ThrowVuxError(vuxErrTypeMismatch);
  if (m_dimension != earlier->m_dimension) ThrowVuxError(vuxErrDimensionMismatch);
}

bool IsPelkoFCIdxWithScalers(const vuxIdx* idx) {
  if (idx == nullptr || idx->pelko() == nullptr || idx->type() == vuxTypePelkoRaw) return false;
  const vuxPelkoFCIdx* formatChanging = idx->pelko()->AsFormatChanging();
  return formatChanging != nullptr && !formatChanging->scalers().empty();
}

}  // namespace vuxo
