#include "qy/zel/osdep/ansi.h"

#include <algorithm>

#include "qy/zel/exception.h"
#include "qy/zel/numeric_cast.h"
#include "qy/zel/osdep/os_exception.h"
#include "qy/zel/osdep/rt_symbol_loader.h"

namespace qy::zel::osdep {
namespace {

using vuxo::platform::kLocalCodePage;

// Calls `convert(destination, capacity)` once for the size and once for the text.
template <typename Text, typename Convert>
Text ConvertWithSystem(Convert convert) {
  const int32_t needed = convert(nullptr, 0);
  if (needed <= 0) throw PosixError(__LINE__, __FILE__);
  Text text(static_cast<size_t>(needed), 0);
  const int32_t written = convert(text.data(), needed);
  if (written <= 0) throw PosixError(__LINE__, __FILE__);
  text.resize(static_cast<size_t>(written));
  return text;
}

template <typename Text, typename Source, typename ConvertOne>
Text ConvertWithFallback(Source source, std::string_view locale, ConvertOne convertOne) {
  if (!locale.empty() && locale != "US-ASCII") throw exception::InvalidLocale(__LINE__, __FILE__);
  Text text(source.size(), 0);
  std::transform(source.begin(), source.end(), text.begin(), convertOne);
  return text;
}

char16_t ByteToUnit(char byte) { return static_cast<uint8_t>(byte); }
char UnitToByte(char16_t unit) { return unit <= 0xFF ? static_cast<char>(unit) : '?'; }

}  // namespace

std::u16string AnsiToWide(std::string_view text, std::string_view locale) {
  text = text.substr(0, text.find('\0'));
  if (text.empty()) return {};
  const auto convert = RTSymbolLoader::instance().multiByteToWideChar();
  if (convert == nullptr) return ConvertWithFallback<std::u16string>(text, locale, ByteToUnit);

  const auto length = NumericCast<int32_t>(text.size());
  return ConvertWithSystem<std::u16string>([&](char16_t* to, int32_t capacity) {
    return convert(kLocalCodePage, 0, text.data(), length, to, capacity);
  });
}

std::string WideToAnsi(std::u16string_view text, std::string_view locale) {
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return {};
  const auto convert = RTSymbolLoader::instance().wideCharToMultiByte();
  if (convert == nullptr) return ConvertWithFallback<std::string>(text, locale, UnitToByte);

  const auto length = NumericCast<int32_t>(text.size());
  return ConvertWithSystem<std::string>([&](char* to, int32_t capacity) {
    return convert(kLocalCodePage, 0, text.data(), length, to, capacity, nullptr, nullptr);
  });
}

}  // namespace qy::zel::osdep
