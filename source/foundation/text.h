// Text is UTF-8 inside the library. A conversion that fails raises an exception of qy::zel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vuxo {

// Both convert up to the first zero byte. A character that the local code page lacks becomes a
// question mark.
std::string LocalToUtf8(std::string_view localText);
std::string Utf8ToLocal(std::string_view utf8Text);

// Orders file paths without regard to case.
struct CIStringCompare {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Whether that order takes the two for one.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The digits of the value in a base from 2 to 16, else nothing. Only base 10 shows a sign.
std::string IntToText(int32_t value, int32_t base);

// "/'Group'" and 3 give "/'Group 3'": a blank and the number go before the last character.
std::string MakeNumberedName(std::string_view name, int32_t number);

}  // namespace vuxo
