#include "source/foundation/text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>

#include "qy/zel/osdep/ansi.h"
#include "qy/zel/utf8.h"

namespace vuxo {
namespace {

std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// Such text is the same in every code page, and most names are of this kind.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// Not std::tolower: the order of a registry must not change when the application sets a locale.
int LowerCase(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<uint8_t>(c); }

}  // namespace

std::string LocalToUtf8(std::string_view localText) {
  const std::string_view text = UpToZero(localText);
  if (IsAscii(text)) return std::string(text);
  return qy::zel::WideToUtf8(qy::zel::osdep::AnsiToWide(text));
}

std::string Utf8ToLocal(std::string_view utf8Text) {
  const std::string_view text = UpToZero(utf8Text);
  if (IsAscii(text)) return std::string(text);
  return qy::zel::osdep::WideToAnsi(qy::zel::Utf8ToWide(text));
}

bool CIStringCompare::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerCase(x) < LowerCase(y); });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return !CIStringCompare()(a, b) && !CIStringCompare()(b, a);
}

std::string IntToText(int32_t value, int32_t base) {
  if (base < 2 || base > 16) return {};
  const int64_t shown = base == 10 ? value : std::abs(int64_t{value});
  char digits[32];  // the most negative value in base 2
  return {digits, std::to_chars(digits, std::end(digits), shown, base).ptr};
}

std::string MakeNumberedName(std::string_view name, int32_t number) {
  const size_t last = name.empty() ? 0 : name.size() - 1;
  std::string numbered(name.substr(0, last));
  numbered.append(" ").append(IntToText(number, 10)).append(name.substr(last));
  return numbered;
}

}  // namespace vuxo
