/*
 * Reads, writes and compares the two kinds of Pelko record, each a list of scalers followed by a
 * list of widths. One field list per kind of scaler drives all three operations, so a field added
 * or moved there changes them together. The templates do the work, and the virtual methods only
 * choose the scaler type and its field list.
 */
#include "source/format/pelko_idx.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace vuxo {
namespace {

// The fields of each kind of record, in the order of the file, where nothing pads them.
constexpr auto kFCFields = [](auto& record) {
  // The tuple holds references, so the same list lets ReadRecords assign to the fields and
  // AreSameRecords compare them.
  return std::tie(record.elementType, record.rawBuffer, record.byteOffset, record.bitLayout,
                  record.scale);
};
constexpr auto kDLFields = [](auto& record) {
  return std::tie(record.rawBuffer, record.byteOffset, record.line, record.invert, record.scale);
};
constexpr auto kWidthFields = [](auto& width) { return std::tie(width); };

// A 32-bit count and that many records. The count reserves nothing: a false one runs into the
// end of the block.
template <typename Record, typename Fields>
std::vector<Record> ReadRecords(ByteReader& reader, Fields fields) {
  // The comma fold runs from left to right, so the fields are read in the order of the tuple, each
  // at the size of its own type.
  const auto read = [&](auto&... field) {
    ((field = reader.Read<std::decay_t<decltype(field)>>()), ...);
  };
  std::vector<Record> records;
  for (uint32_t left = reader.Read<uint32_t>(); left > 0; --left) {
    std::apply(read, fields(records.emplace_back()));
  }
  return records;
}

template <typename Record, typename Fields>
void WriteRecords(ByteWriter& flat, const std::vector<Record>& records, Fields fields) {
  const auto write = [&](auto... field) { (flat.Write(field), ...); };
  flat.Write(CheckedU32(records.size()));
  for (const Record& record : records) std::apply(write, fields(record));
}

template <typename Record, typename Fields>
bool AreSameRecords(const std::vector<Record>& a, const std::vector<Record>& b, Fields fields) {
  // With both ends given, lists of different lengths compare as unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](const Record& x, const Record& y) { return fields(x) == fields(y); });
}

template <typename Idx, typename Scaler, typename Fields>
std::shared_ptr<const vuxPelkoIdx> ReadIdx(ByteReader& reader, Fields fields) {
  // Read in a statement of its own, because the order in which function arguments are evaluated is
  // not fixed and the widths come after the scalers.
  std::vector<Scaler> scalers = ReadRecords<Scaler>(reader, fields);
  return std::make_shared<Idx>(std::move(scalers), ReadRecords<uint32_t>(reader, kWidthFields));
}

}  // namespace

std::shared_ptr<const vuxPelkoIdx> vuxPelkoIdx::InitFromBuf(uint32_t tag, ByteReader& reader) {
  if (tag == kPelkoDigitalLineTag) return ReadIdx<vuxPelkoDLIdx, vuxDLScaler>(reader, kDLFields);
  // Any other tag ends up here unexamined, so the caller has to have told Pelko tags from the
  // rest.
  return ReadIdx<vuxPelkoFCIdx, vuxFCScaler>(reader, kFCFields);
}

void vuxPelkoIdx::updateFlatBuffer(ByteWriter& flat) const {
  SetValToBufForScalerVect(flat);
  WriteRecords(flat, m_widths, kWidthFields);
}

uint64_t vuxPelkoIdx::GetSampleWidth() const {
  // The 64-bit start value keeps the sum from wrapping: two widths of 0xFFFFFFFF give 0x1FFFFFFFE.
  return std::accumulate(m_widths.begin(), m_widths.end(), uint64_t{0});
}

bool vuxPelkoIdx::isIdentical(const vuxPelkoIdx& other) const {
  // The tags are compared first because HasSameScalers uses `other` as its own kind without a
  // check.
  return tag() == other.tag() && m_widths == other.m_widths && HasSameScalers(other);
}

bool vuxPelkoFCIdx::HasSameScalers(const vuxPelkoIdx& other) const {
  return AreSameRecords(m_scalers, other.AsFormatChanging()->m_scalers, kFCFields);
}

void vuxPelkoFCIdx::SetValToBufForScalerVect(ByteWriter& flat) const {
  WriteRecords(flat, m_scalers, kFCFields);
}

bool vuxPelkoDLIdx::HasSameScalers(const vuxPelkoIdx& other) const {
  return AreSameRecords(m_scalers, other.AsDigitalLine()->m_scalers, kDLFields);
}

void vuxPelkoDLIdx::SetValToBufForScalerVect(ByteWriter& flat) const {
  WriteRecords(flat, m_scalers, kDLFields);
}

}  // namespace vuxo
