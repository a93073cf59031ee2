/*
 * Converts whole strings by sizing the destination first and then running the pointer overloads
 * over it once. Those overloads stop when the source ends or the destination is full, and show
 * through `from` how far they came. A source that is not used up is therefore how the string
 * versions notice an overflow.
 */
#include "qy/zel/utf8.h"

#include "platform/utf8.h"
#include "qy/zel/exception.h"
#include "qy/zel/numeric_cast.h"

namespace qy::zel {

namespace platform = vuxo::platform;

std::u16string Utf8ToWide(std::string_view text) {
  std::u16string wide(text.size(), u'\0');  // no sequence is shorter than a byte
  const char* from = text.data();
  const char* end = from + text.size();
  // Cuts off the unused tail: the two bytes of "é" reserve two units, and one is kept.
  wide.resize(Utf8ToWide(from, end, wide.data(), wide.data() + wide.size()));
  if (from != end) throw exception::BufferOverflow(__LINE__, __FILE__);
  return wide;
}

std::string WideToUtf8(std::u16string_view text) {
  uint64_t length = 0;
  // A surrogate pair counts as two units of three bytes each, six in all, which matches what the
  // encoding loop writes.
  for (const char16_t unit : text) length += platform::Utf8Length(unit);

  std::string utf8(NumericCast<uint32_t>(length), '\0');
  const char16_t* from = text.data();
  const char16_t* end = from + text.size();
  WideToUtf8(from, end, utf8.data(), utf8.data() + utf8.size());
  if (from != end) throw exception::BufferOverflow(__LINE__, __FILE__);
  return utf8;
}

size_t Utf8ToWide(const char*& from, const char* fromEnd, char16_t* to, const char16_t* toEnd) {
  if (from == nullptr) return 0;
  if (to == nullptr || toEnd < to) throw exception::InvalidArgument(__LINE__, __FILE__);

  char16_t* next = to;
  while (from < fromEnd && next < toEnd) {
    const std::optional<char16_t> unit = platform::DecodeUtf8(from, fromEnd);
    if (!unit) throw exception::InvalidSequence(__LINE__, __FILE__);
    *next++ = *unit;
  }
  return static_cast<size_t>(next - to);
}

size_t WideToUtf8(const char16_t*& from, const char16_t* fromEnd, char* to, const char* toEnd) {
  if (from == nullptr) return 0;
  if (to == nullptr || toEnd < to) throw exception::InvalidArgument(__LINE__, __FILE__);

  char* next = to;
  // A unit is written only when its whole sequence fits. With two bytes left, the three-byte u'€'
  // stays unread and the loop ends.
  while (from < fromEnd && platform::Utf8Length(*from) <= static_cast<size_t>(toEnd - next)) {
    next = platform::EncodeUtf8(*from++, next);
  }
  return static_cast<size_t>(next - to);
}

}  // namespace qy::zel
