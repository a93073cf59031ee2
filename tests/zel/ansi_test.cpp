#include "qy/zel/osdep/ansi.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "qy/zel/osdep/os_exception.h"
#include "tests/support/without_converters.h"

namespace qy::zel::osdep {
namespace {

using namespace std::string_view_literals;

TEST(Ansi, UsesTheSystemsConverters) {
  EXPECT_EQ(AnsiToWide("aß€\0b"sv), u"aß€");
  EXPECT_EQ(WideToAnsi(u"aß€\xD800\0b"sv), "aß€?");
  EXPECT_EQ(AnsiToWide(""), u"");
  EXPECT_EQ(WideToAnsi(u""), "");
  for (const char* text : {"a\xE9", "\xED\xA0\x80", "\xF0\x90\x80\x80"}) {
    EXPECT_THROW(AnsiToWide(text), PosixError) << text;
  }
}

TEST(Ansi, FallsBackToOneByteForEachUnit) {
  const vuxo::test::WithoutConverters fallback;
  EXPECT_EQ(AnsiToWide("A\xE9", "US-ASCII"), u"A\xE9");
  EXPECT_EQ(WideToAnsi(u"A\xFF\x100"), "A\xFF?");
  EXPECT_THROW(AnsiToWide("A", "latin1"), exception::InvalidLocale);
  EXPECT_THROW(WideToAnsi(u"A", "latin1"), exception::InvalidLocale);
}

TEST(PosixError, StandsForTheErrorNumber) {
  const std::pair<int, int32_t> cases[] = {{0, 0}, {ENOENT, 7}, {EACCES, 42}};
  for (const auto& [number, code] : cases) {
    errno = number;
    const PosixError error(__LINE__, __FILE__);
    EXPECT_EQ(error.getErrorCode(), code);
    EXPECT_EQ(error.whatcode(), number);
    EXPECT_STREQ(error.what(), std::strerror(number));
  }
}

}  // namespace
}  // namespace qy::zel::osdep
