/*
 * Checks text conversion with the system's converters and with the fallback, the ordering of
 * paths, and the writing of numbers.
 */
#include "source/foundation/text.h"

#include <gtest/gtest.h>

#include "qy/zel/exception.h"
#include "tests/support/without_converters.h"

namespace vuxo {
namespace {

using namespace std::string_view_literals;

TEST(Text, AHostsCodePageIsUtf8) {
  EXPECT_EQ(LocalToUtf8("Meß €\0rest"sv), "Meß €");
  // Conversion stops at the zero byte, so the invalid 0xFF behind it raises nothing.
  EXPECT_EQ(Utf8ToLocal("Meß €\0\xFF"sv), "Meß €");
  EXPECT_EQ(Utf8ToLocal("plain\0rest"sv), "plain");
  EXPECT_THROW(LocalToUtf8("\xE9"), qy::zel::exception::Exception);
  EXPECT_THROW(Utf8ToLocal("\xE9"), qy::zel::exception::InvalidSequence);
}

TEST(Text, WithoutConvertersAByteIsACharacter) {
  const test::WithoutConverters fallback;
  EXPECT_EQ(LocalToUtf8("Me\xDF"), "Meß");
  // The euro sign has no single-byte form here and becomes a question mark.
  EXPECT_EQ(Utf8ToLocal("Meß €"), "Me\xDF ?");
}

TEST(Text, PathsAreOrderedWithoutRegardToCase) {
  const CIStringCompare less;
  EXPECT_FALSE(less("/c/AZ", "/C/az"));
  EXPECT_FALSE(less("/C/az", "/c/AZ"));
  // The underscore lies between the upper and lower case letters in ASCII, so its place before "A"
  // shows that letters are compared as lower case. "Ä" and "ä" stay different, because only ASCII
  // letters are folded.
  const char* ascending[] = {"", "/c/_", "/c/A", "/c/ab", "/c/B", "/c/Ä", "/c/ä"};
  for (size_t i = 1; i < std::size(ascending); ++i) {
    EXPECT_TRUE(less(ascending[i - 1], ascending[i])) << ascending[i];
    EXPECT_FALSE(less(ascending[i], ascending[i - 1])) << ascending[i];
  }
}

TEST(Text, Numbers) {
  EXPECT_EQ(IntToText(0, 2), "0");
  // Only base 10 shows a sign, and other bases write the magnitude. That of INT32_MIN is 2^31,
  // which an int32_t cannot hold.
  EXPECT_EQ(IntToText(-255, 16), "ff");
  EXPECT_EQ(IntToText(INT32_MIN, 10), "-2147483648");
  EXPECT_EQ(IntToText(INT32_MIN, 2), "1" + std::string(31, '0'));
  EXPECT_EQ(IntToText(5, 1), "");
  EXPECT_EQ(IntToText(5, 17), "");
  // The number goes inside the closing quote of the last name, so that the path stays well formed.
  EXPECT_EQ(MakeNumberedName("/'a'/'b'", 12), "/'a'/'b 12'");
}

}  // namespace
}  // namespace vuxo
