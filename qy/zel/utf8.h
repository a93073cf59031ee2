// Between UTF-8 and wide text. Each 16-bit unit is one sequence: four-byte sequences are refused,
// and a surrogate is encoded like any other unit. A zero is converted like any other character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qy::zel {

// Raises InvalidSequence.
std::u16string Utf8ToWide(std::string_view text);

std::string WideToUtf8(std::u16string_view text);

// These convert as much as fits between `to` and `toEnd`, move `from` past it, and return the
// number of units or bytes written. A null or reversed destination raises InvalidArgument.
size_t Utf8ToWide(const char*& from, const char* fromEnd, char16_t* to, const char16_t* toEnd);
size_t WideToUtf8(const char16_t*& from, const char16_t* fromEnd, char* to, const char* toEnd);

}  // namespace qy::zel
