// File bytes made by hand, without the library's writer, for tests of foreign and damaged files:
//
//   const FileBytes b = kBigEndian;
//   std::string file = b.Segment({b.Entry("/'g'/'c'", b.Idx(vuxTypeI32, 2))}, b.Values({1, 2}));
//   file += b.RawSegment(b.Values({3, 4})).Open();
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "interface/vuxo.h"

namespace vuxo::test {

// Hex("0E 00 1269") gives four bytes.
inline std::string Hex(std::string digits) {
  digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
  std::string bytes;
  // Takes two digits at a time, so each byte needs both of its digits, with a leading zero where
  // necessary.
  for (size_t at = 0; at < digits.size(); at += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
  }
  return bytes;
}

// The bits of a table of contents. The byte order adds its own.
namespace toc {
inline constexpr uint32_t kMetaData = 0x2;
inline constexpr uint32_t kNewObjList = 0x4;
inline constexpr uint32_t kRawData = 0x8;
inline constexpr uint32_t kInterleaved = 0x20;
inline constexpr uint32_t kPelko = 0x80;
inline constexpr uint32_t kUsual = kMetaData | kNewObjList | kRawData;
}  // namespace toc

// Written field by field as five 32-bit numbers, in the order declared here.
struct FormatChangingRecord {
  uint32_t elementType, rawBuffer, byteOffset, bitLayout, scale;
};

// The inversion takes one byte and no padding follows it in the file, so a record has 12 + 1 + 4 =
// 17 bytes. The struct in memory may be larger and can't be copied as it is.
struct DigitalLineRecord {
  uint32_t rawBuffer, byteOffset, line;
  uint8_t invert;
  uint32_t scale;
};

// Each of the two classes needs the other: FileBytes returns segments, and a segment keeps a
// FileBytes as a member. So this one is announced first and the functions that build it are
// defined at the end.
class SegmentBytes;

// Makes each piece of a file in one byte order.
struct FileBytes {
  using Pieces = std::vector<std::string>;

  // Writes as many bytes as T has, so the type of the argument decides the width: Number(1) gives
  // four bytes and Number(1.0) eight.
  template <typename T>
  std::string Number(T value) const {
    static_assert(std::is_arithmetic_v<T>);
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    // The bytes are in the processor's order at first and are reversed only if the wanted order is
    // the other one. A 32-bit 1 becomes 01 00 00 00 or 00 00 00 01.
    if (isBigEndian != (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)) {
      std::reverse(bytes.begin(), bytes.end());
    }
    return bytes;
  }
  // Keeps the low 32 bits of a larger value. Taking 64 bits lets sizes be passed without a cast.
  std::string U32(uint64_t value) const { return Number(static_cast<uint32_t>(value)); }
  std::string U64(uint64_t value) const { return Number(value); }
  std::string Text(const std::string& text) const { return U32(text.size()) + text; }

  // A 32-bit count and the pieces.
  std::string Counted(const Pieces& pieces) const {
    std::string bytes = U32(pieces.size());
    for (const std::string& piece : pieces) bytes += piece;
    return bytes;
  }

  // Raw data: numbers back to back, or a chunk of strings with its end offsets.
  template <typename T>
  std::string Values(const std::vector<T>& values) const {
    std::string bytes;
    // Copying into a T matters for vector<bool>, whose elements are proxies and not arithmetic.
    for (const T value : values) bytes += Number(value);
    return bytes;
  }
  // A list in braces can't tell the compiler the T of a vector, so Values({1, 2}) needs this
  // overload.
  template <typename T>
  std::string Values(std::initializer_list<T> values) const {
    return Values(std::vector<T>(values));
  }
  std::string Strings(const Pieces& texts) const {
    std::string endOffsets, joined;
    // The text is appended before the size is taken, so each offset is the end of its text: "ab"
    // and "c" give 2 and 3, followed by "abc".
    for (const std::string& text : texts) endOffsets += U32((joined += text).size());
    return endOffsets + joined;
  }

  // Properties. `value` is bytes, such as Number(2.5).
  std::string Prop(const std::string& name, vuxDataType type, const std::string& value) const {
    return Text(name) + U32(type) + value;
  }
  std::string StringProp(const std::string& name, const std::string& text) const {
    // The text carries its own length inside the value, behind the type.
    return Prop(name, vuxTypeString, Text(text));
  }

  // The index field of an entry.
  static std::string NoData() { return Hex("FFFFFFFF"); }
  // Four equal bytes read the same in both orders, so these two markers need no byte order and are
  // static.
  static std::string SameAsLast() { return Hex("00000000"); }
  std::string Idx(vuxDataType type, uint64_t count, uint32_t dimension = 1) const {
    // The length counts itself: 4 + 4 + 4 + 8 = 20.
    return U32(20) + U32(type) + U32(dimension) + U64(count);
  }
  std::string StringIdx(uint64_t count, uint64_t chunkSize, uint32_t dimension = 1) const {
    // Eight more than above for the size of the chunk.
    return U32(28) + U32(vuxTypeString) + U32(dimension) + U64(count) + U64(chunkSize);
  }
  std::string FormatChangingIdx(vuxDataType type, uint64_t count,
                                const std::vector<FormatChangingRecord>& records,
                                const std::vector<uint32_t>& widths) const {
    std::string bytes = U32(0x1269) + U32(type) + U32(1) + U64(count) + U32(records.size());
    for (const auto& r : records) {
      // All five fields are 32 bits wide, so one list can write them.
      bytes += Values({r.elementType, r.rawBuffer, r.byteOffset, r.bitLayout, r.scale});
    }
    return bytes + U32(widths.size()) + Values(widths);
  }
  std::string DigitalLineIdx(vuxDataType type, uint64_t count,
                             const std::vector<DigitalLineRecord>& records,
                             const std::vector<uint32_t>& widths) const {
    std::string bytes = U32(0x126A) + U32(type) + U32(1) + U64(count) + U32(records.size());
    for (const auto& r : records) {
      // The inversion is written on its own, as the list would widen it to four bytes.
      bytes += Values({r.rawBuffer, r.byteOffset, r.line}) + Number(r.invert) + U32(r.scale);
    }
    return bytes + U32(widths.size()) + Values(widths);
  }

  // With the defaults the entry names an object without data, and a property count of 0 still
  // follows.
  std::string Entry(const std::string& path, const std::string& idx = NoData(),
                    const Pieces& props = {}) const {
    return Text(path) + idx + Counted(props);
  }

  // A segment with a new object list, and one without metadata. Both are of version 4713.
  SegmentBytes Segment(const Pieces& entries, const std::string& raw = {}) const;
  SegmentBytes RawSegment(const std::string& raw) const;

  bool isBigEndian;
};

inline constexpr FileBytes kLittleEndian{false};
inline constexpr FileBytes kBigEndian{true};
// For tests that repeat the same checks in each byte order.
inline constexpr FileBytes kBothOrders[] = {kLittleEndian, kBigEndian};

// A segment that can be adjusted before it turns into its bytes.
class SegmentBytes {
 public:
  SegmentBytes(FileBytes order, uint32_t tocBits, std::string metadata, std::string raw)
      : m_order(order), m_toc(tocBits), m_metadata(std::move(metadata)), m_raw(std::move(raw)) {}

  // Replaces all the bits. Like the other adjustments, it returns a changed copy, so calls can be
  // chained and a segment can be varied without touching the original.
  SegmentBytes Toc(uint32_t bits) const { return With(&SegmentBytes::m_toc, bits); }
  SegmentBytes Version(uint32_t version) const { return With(&SegmentBytes::m_version, version); }
  SegmentBytes Padding(size_t size) const {
    // The zeros belong to the metadata, so its stated length grows with them.
    return With(&SegmentBytes::m_metadata, m_metadata + std::string(size, '\0'));
  }
  SegmentBytes NextOffset(uint64_t offset) const { return With(&SegmentBytes::m_next, offset); }
  // All bits set in the offset mark a segment whose end was not written.
  SegmentBytes Open() const { return NextOffset(UINT64_MAX); }

  // As it stands in the data file, and in the index file.
  std::string bytes() const { return Head("VUXm") + m_raw; }
  // The same head with another tag and no raw data behind it. The offset to the next segment still
  // counts the raw data.
  std::string indexBytes() const { return Head("VUXh"); }
  // Implicit, so a segment can be used where a string of bytes is wanted.
  operator std::string() const { return bytes(); }

 private:
  template <typename Field, typename Value>
  SegmentBytes With(Field SegmentBytes::*field, const Value& value) const {
    SegmentBytes changed = *this;
    changed.*field = value;
    return changed;
  }

  std::string Head(const char* tag) const {
    // The table of contents is little-endian in both orders, because its bit 0x40 is what tells a
    // reader the order of the fields after it.
    return tag + kLittleEndian.U32(m_toc | (m_order.isBigEndian ? 0x40u : 0u)) +
           m_order.U32(m_version) + m_order.U64(m_next.value_or(m_metadata.size() + m_raw.size())) +
           m_order.U64(m_metadata.size()) + m_metadata;
  }

  FileBytes m_order;
  uint32_t m_toc;
  uint32_t m_version = vuxVersion4713;
  // Empty until it is set. Then the offset follows from the sizes when the bytes are made, so
  // later padding is included: 20 bytes of metadata and 8 of raw data give 28.
  std::optional<uint64_t> m_next;
  std::string m_metadata;
  std::string m_raw;
};

// The operators of std::string are templates and don't apply the conversion of a segment, so
// adding one to a file needs this.
inline std::string operator+(const std::string& file, const SegmentBytes& segment) {
  return file + segment.bytes();
}

inline SegmentBytes FileBytes::Segment(const Pieces& entries, const std::string& raw) const {
  // Without raw data its bit is cleared, which turns 0xE into 0x6, so the table of contents agrees
  // with what follows.
  return {*this, raw.empty() ? toc::kUsual & ~toc::kRawData : toc::kUsual, Counted(entries), raw};
}

inline SegmentBytes FileBytes::RawSegment(const std::string& raw) const {
  // The metadata is empty and so is its bit, which leaves a length of 0 followed by the raw data.
  return {*this, toc::kRawData, {}, raw};
}

}  // namespace vuxo::test
