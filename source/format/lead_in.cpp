/*
 * Converts the fixed bytes at the start of a segment to and from vuxLeadIn, and refuses foreign
 * tags and versions out of range. The offsets are passed on unjudged, so callers have to check
 * them against the file.
 */
#include "source/format/lead_in.h"

#include <cstring>

#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr std::string_view kXmlTag = "<?xm";

constexpr size_t kTocPos = 4;
constexpr size_t kVersionPos = 8;
constexpr size_t kRawDataOffsetPos = 20;

}  // namespace

int32_t vuxLeadIn::InitFromBuf(const uint8_t* bytes) {
  const std::string_view tag(reinterpret_cast<const char*>(bytes), kDataTag.size());
  if (tag != kDataTag && tag != kIndexTag) return tag == kXmlTag ? vuxErrXmlFile : vuxErrDamaged;

  // Has to be read first: its kTocBigEndian bit decides what order() returns for the fields after
  // it.
  toc = Load<uint32_t>(bytes + kTocPos, ByteOrder::kLittle);
  version = Load<uint32_t>(bytes + kVersionPos, order());
  nextSgmtOffset = Load<uint64_t>(bytes + GetNextSgmtOffsetPos(), order());
  rawDataOffset = Load<uint64_t>(bytes + kRawDataOffsetPos, order());
  // The fields are filled in even when the version is refused, but a wrong tag leaves them as they
  // were.
  return CheckVersion(version);
}

void vuxLeadIn::InitFromBufOrThrow(const uint8_t* bytes) { ThrowIfError(InitFromBuf(bytes)); }

void vuxLeadIn::InitFromDataFileOrThrow(const uint8_t* bytes) {
  // InitFromBuf accepts either tag, so the index file's tag has to be caught beforehand.
  if (std::memcmp(bytes, kIndexTag.data(), kIndexTag.size()) == 0) ThrowVuxError(vuxErrDamaged);
  InitFromBufOrThrow(bytes);
}

void vuxLeadIn::updateFlatBuffer(uint8_t* flat) const {
  std::memcpy(flat, kDataTag.data(), kDataTag.size());
  Store(flat + kTocPos, toc, ByteOrder::kLittle);
  Store(flat + kVersionPos, version, order());
  Store(flat + GetNextSgmtOffsetPos(), nextSgmtOffset, order());
  Store(flat + kRawDataOffsetPos, rawDataOffset, order());
}

int32_t CheckVersion(uint32_t version) {
  if (version < vuxVersion4712) return vuxErrVersionTooOld;
  if (version > vuxVersion4713) return vuxErrVersionTooNew;
  return vuxOk;
}

}  // namespace vuxo
