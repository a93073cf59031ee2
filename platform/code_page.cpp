#include "platform/code_page.h"

#include <limits>

#include "platform/error_number.h"
#include "platform/utf8.h"

namespace vuxo::platform {
namespace {

// Half of a character beyond 16 bits; by itself it has no form in UTF-8.
bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

int32_t Fail(int errorNumber) {
  errnoSet(errorNumber);
  return 0;
}

}  // namespace

int32_t MultiByteToWideChar(uint32_t /*codePage*/, uint32_t /*flags*/, const char* from,
                            int32_t length, char16_t* to, int32_t capacity) {
  int32_t count = 0;
  for (const char* end = from + length; from < end; ++count) {
    const std::optional<char16_t> unit = DecodeUtf8(from, end);
    if (!unit || IsSurrogate(*unit)) return Fail(EILSEQ);
    if (to == nullptr) continue;
    if (count >= capacity) return Fail(E2BIG);
    to[count] = *unit;
  }
  return count;
}

int32_t WideCharToMultiByte(uint32_t /*codePage*/, uint32_t /*flags*/, const char16_t* from,
                            int32_t length, char* to, int32_t capacity, const char* /*defaultChar*/,
                            int32_t* /*usedDefaultChar*/) {
  const int32_t limit = to != nullptr ? capacity : std::numeric_limits<int32_t>::max();
  int32_t count = 0;
  for (int32_t i = 0; i < length; ++i) {
    const char16_t unit = IsSurrogate(from[i]) ? u'?' : from[i];
    const auto size = static_cast<int32_t>(Utf8Length(unit));
    if (size > limit - count) return Fail(E2BIG);
    if (to != nullptr) EncodeUtf8(unit, to + count);
    count += size;
  }
  return count;
}

}  // namespace vuxo::platform
