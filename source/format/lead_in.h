// The 28 bytes with which every segment begins:
//
//   tag[4]  toc:u32 (always little-endian)  version:u32  nextSgmtOffset:u64  rawDataOffset:u64
#pragma once

#include <cstdint>
#include <string_view>

#include "source/foundation/byte_order.h"

namespace vuxo {

inline constexpr std::string_view kDataTag = "VUXm";
inline constexpr std::string_view kIndexTag = "VUXh";

// The table of contents.
inline constexpr uint32_t kTocMetaData = 0x2;
inline constexpr uint32_t kTocNewObjList = 0x4;
inline constexpr uint32_t kTocRawData = 0x8;
inline constexpr uint32_t kTocInterleaved = 0x20;
inline constexpr uint32_t kTocBigEndian = 0x40;
inline constexpr uint32_t kTocPelkoRawData = 0x80;

// The next-segment offset of a segment whose length is not known yet.
inline constexpr uint64_t kOpenSegment = ~uint64_t{0};

struct vuxLeadIn {
  static constexpr uint32_t GetLeadInSize() { return 28; }
  static constexpr uint32_t GetNextSgmtOffsetPos() { return 12; }

  bool Has(uint32_t tocBit) const { return (toc & tocBit) != 0; }
  bool IsBigEndian() const { return Has(kTocBigEndian); }
  ByteOrder order() const { return IsBigEndian() ? ByteOrder::kBig : ByteOrder::kLittle; }

  // Parses 28 bytes with either tag and judges tag and version, but not the offsets. Returns
  // vuxOk, vuxErrXmlFile, vuxErrDamaged or the code of CheckVersion.
  int32_t InitFromBuf(const uint8_t* bytes);
  void InitFromBufOrThrow(const uint8_t* bytes);
  // For a lead-in of the data file, where the index file's tag raises vuxErrDamaged: an index file
  // opened as a data file would hand out the lead-ins that follow as raw values.
  void InitFromDataFileOrThrow(const uint8_t* bytes);

  // Writes the 28 bytes, tagged for the data file.
  void updateFlatBuffer(uint8_t* flat) const;

  uint32_t toc = 0;
  uint32_t version = vuxVersion4713;
  // Both count from the end of the lead-in.
  uint64_t nextSgmtOffset = 0;
  uint64_t rawDataOffset = 0;  // the metadata block and any padding
};

inline constexpr uint32_t kLeadInSize = vuxLeadIn::GetLeadInSize();

// vuxOk, vuxErrVersionTooOld or vuxErrVersionTooNew.
int32_t CheckVersion(uint32_t version);

}  // namespace vuxo
