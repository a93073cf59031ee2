#include "source/format/bytes.h"

#include <algorithm>

namespace vuxo {

std::string_view ByteReader::ReadText() {
  const uint32_t length = Read<uint32_t>();
  return {reinterpret_cast<const char*>(Take(length)), length};
}

std::string_view vuxReadStringFromBuf(ByteReader& reader) {
  if (reader.Peek<uint32_t>() >= reader.size()) ThrowVuxError(vuxErrTooLarge);
  return reader.ReadText();
}

void ByteWriter::WriteText(std::string_view text) {
  const uint32_t length = CheckedU32(text.size());
  uint8_t* bytes = Extend(uint64_t{length} + sizeof length);
  Store(bytes, length, m_order);
  std::copy(text.begin(), text.end(), reinterpret_cast<char*>(bytes + sizeof length));
}

}  // namespace vuxo
