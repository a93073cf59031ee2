// Between the strings in which the tests spell bytes and the cursors of the library.
#pragma once

#include <stdexcept>
#include <string>

#include "source/format/bytes.h"
#include "tests/support/file_bytes.h"

namespace vuxo::test {

inline ByteOrder OrderOf(FileBytes b) {
  return b.isBigEndian ? ByteOrder::kBig : ByteOrder::kLittle;
}

inline const uint8_t* BytesOf(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

// What `read` makes of the bytes, all of which it must take.
template <typename Read>
auto Parse(const std::string& bytes, FileBytes b, Read read) {
  ByteReader reader(BytesOf(bytes), bytes.size(), OrderOf(b));
  auto parsed = read(reader);
  if (reader.remaining() != 0) throw std::runtime_error("bytes are left over");
  return parsed;
}

template <typename Write>
std::string Build(FileBytes b, Write write) {
  ByteBuffer flat;
  ByteWriter writer(flat, OrderOf(b));
  write(writer);
  return std::string(flat.data(), flat.data() + flat.size());
}

}  // namespace vuxo::test
