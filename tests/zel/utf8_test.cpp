#include "qy/zel/utf8.h"

#include <gtest/gtest.h>

#include "qy/zel/exception.h"
#include "qy/zel/numeric_cast.h"

namespace qy::zel {
namespace {

using namespace std::string_literals;

TEST(Utf8, EachUnitIsOneSequence) {
  const std::u16string wide = {0, 0x7F, 0x80, 0x7FF, 0x800, 0x20AC, 0xD83D, 0xDE00, 0xFFFF};
  const std::string utf8 =
      "\0\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80\xEF\xBF\xBF"s;
  EXPECT_EQ(WideToUtf8(wide), utf8);
  EXPECT_EQ(Utf8ToWide(utf8), wide);
  EXPECT_EQ(WideToUtf8({}), "");
  EXPECT_EQ(Utf8ToWide({}), u"");
}

TEST(Utf8, BadSequencesAreRefused) {
  const std::string_view cases[] = {
      "\x80",         "\xBF\x80",       "\xC1\x81",         "\xC3\x41",
      "\xE0\x9F\xBF", "\xE2\x82\xC0",   "\xF0\x90\x80\x80", "\xF4\x80\x80",
      "\xFF",         {"a\xC3\xA9", 2}, {"\xE2\x82\xAC", 2}};
  for (const std::string_view text : cases) {
    EXPECT_THROW(Utf8ToWide(text), exception::InvalidSequence) << testing::PrintToString(text);
  }
}

TEST(Utf8, RangesConvertAsMuchAsFits) {
  const std::string_view utf8 = "a€b";
  const char* from = utf8.data();
  char16_t units[2];
  EXPECT_EQ(Utf8ToWide(from, from + utf8.size(), units, units + 2), 2u);
  EXPECT_EQ(*from, 'b');
  EXPECT_THROW(Utf8ToWide(from, from + 1, units + 1, units), exception::InvalidArgument);

  const char16_t* wideFrom = units;
  char bytes[3];
  EXPECT_EQ(WideToUtf8(wideFrom, units + 2, bytes, bytes + 3), 1u);
  EXPECT_EQ(*wideFrom, u'€');
  EXPECT_THROW(WideToUtf8(wideFrom, units + 2, nullptr, nullptr), exception::InvalidArgument);
}

TEST(NumericCast, RaisesWithItsPlace) {
  EXPECT_EQ(NumericCast<int32_t>(0x7FFFFFFF), INT32_MAX);
  try {
    NumericCast<int32_t>(0x80000000);
    FAIL();
  } catch (const exception::Exception& error) {
    EXPECT_EQ(error.getErrorCode(), -1967362041);
    EXPECT_NE(std::string(error.file()).find("qy/zel/numeric_cast.h"), std::string::npos);
    EXPECT_GT(error.line(), 0);
  }
}

}  // namespace
}  // namespace qy::zel
