/*
 * Tests the allocation helpers and the growing byte buffer at their limits. ShortMemory restricts
 * what can be allocated while it is in scope, so the blocks around it decide which calls feel the
 * shortage.
 */
#include "source/foundation/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/error_code.h"
#include "tests/support/short_memory.h"

namespace vuxo {
namespace {

using test::CodeOf;
using test::ShortMemory;

std::string TextOf(const ByteBuffer& buffer) {
  return {buffer.data(), buffer.data() + buffer.size()};
}

TEST(Memory, BlocksForTheCaller) {
  EXPECT_NE(MallocOrThrow(0), nullptr);
  // The view is not terminated after its three characters, so the copy has to add the zero byte
  // itself.
  EXPECT_STREQ(StrDupOrThrow(std::string_view("abcdef", 3)).get(), "abc");
  EXPECT_STREQ(StrDupOrThrow({}).get(), "");
  // Cut to 32 bits, this would be a block of 8 bytes.
  EXPECT_EQ(CodeOf([] { MallocOrThrow((uint64_t{1} << 63) + 8); }), vuxErrOutOfMemory);
}

TEST(ByteBuffer, KeepsItsBytesOverFewReallocationsAndAMove) {
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += static_cast<char>(i);
  ByteBuffer buffer;
  {
    // Doubling from 1 byte to 1024 takes 11 blocks, which is enough for 1000 bytes; growth by a
    // fixed small step would need far more.
    const ShortMemory elevenBlocks(SIZE_MAX, 11);
    buffer.Append(nullptr, 0);
    for (const char& byte : expected) buffer.Append(&byte, 1);
  }
  const ByteBuffer moved = std::move(buffer);
  EXPECT_EQ(TextOf(moved), expected);
  // A buffer that was moved from has to be empty and usable again.
  buffer.Append("x", 1);
  EXPECT_EQ(TextOf(buffer), "x");
}

TEST(ByteBuffer, GrowsByLessWhenMemoryIsShortAndIsUnchangedByFailure) {
  ByteBuffer buffer;
  buffer.Append("abcdef", 6);
  {
    // The seventh byte fits only if the buffer settles for a block of exactly 7, and the eighth
    // fits in none.
    const ShortMemory memory(7);
    buffer.Append("g", 1);
    EXPECT_EQ(CodeOf([&] { buffer.Append("h", 1); }), vuxErrOutOfMemory);
  }
  // Added to the 7 bytes held, this length would wrap around to 4 and look like a small request.
  EXPECT_EQ(CodeOf([&] { buffer.Extend(UINT64_MAX - 2); }), vuxErrOutOfMemory);
  EXPECT_EQ(CodeOf([&] { buffer.Resize((uint64_t{1} << 63) + 8); }), vuxErrOutOfMemory);
  EXPECT_EQ(TextOf(buffer), "abcdefg");
}

TEST(Memory, AllocWithRetrySettlesForAnEighthAndNoLess) {
  // The request is halved at most three times: 8000, 4000, 2000, 1000. With 7999 available the
  // first try fails and 4000 succeeds; with 999 even the last one fails.
  const std::pair<size_t, size_t> cases[] = {
      {8000, 8000}, {7999, 4000}, {2000, 2000}, {1000, 1000}};
  for (const auto& [available, size] : cases) {
    const ShortMemory memory(available);
    EXPECT_EQ(AllocWithRetry(8000).size(), size);
  }
  const ShortMemory memory(999);
  EXPECT_EQ(CodeOf([] { AllocWithRetry(8000); }), vuxErrOutOfMemory);
}

}  // namespace
}  // namespace vuxo
