// One 16-bit unit as a UTF-8 sequence of one to three bytes, and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vuxo::platform {

constexpr size_t Utf8Length(char16_t unit) { return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3; }

// Writes Utf8Length(unit) bytes and returns their end.
inline char* EncodeUtf8(char16_t unit, char* to) {
  constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0};
  size_t following = Utf8Length(unit) - 1;
  *to++ = static_cast<char>(kLeadMarks[following] | unit >> 6 * following);
  while (following-- > 0) *to++ = static_cast<char>(0x80 | (unit >> 6 * following & 0x3F));
  return to;
}

// Decodes the sequence at `from`, which lies before `end`, and steps over it. Gives nothing for
// a sequence that is malformed, cut short, longer than its value needs, or beyond 16 bits.
inline std::optional<char16_t> DecodeUtf8(const char*& from, const char* end) {
  const auto lead = static_cast<uint8_t>(*from);
  const size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 0;
  if (length == 0 || length > static_cast<size_t>(end - from)) return std::nullopt;

  auto unit = static_cast<char16_t>(length == 1 ? lead : lead & 0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(from[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    unit = static_cast<char16_t>(unit << 6 | (byte & 0x3F));
  }
  if (Utf8Length(unit) != length) return std::nullopt;
  from += length;
  return unit;
}

}  // namespace vuxo::platform
