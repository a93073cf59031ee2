// Between the local code page and wide text, up to the first zero.
//
// The system's converters do the work, and a failure of theirs raises PosixError. Without them a
// byte and a unit of the same value stand for each other, and a locale other than "" or
// "US-ASCII" raises InvalidLocale.
#pragma once

#include <string>
#include <string_view>

namespace qy::zel::osdep {

std::u16string AnsiToWide(std::string_view text, std::string_view locale = "");

// A character that the local code page lacks becomes a question mark.
std::string WideToAnsi(std::u16string_view text, std::string_view locale = "");

}  // namespace qy::zel::osdep
