/*
 * Pins down the 128-bit fixed-point number bit by bit. Its four words run from the most
 * significant to the least: two for the whole part in two's complement, two for the fraction.
 * Conversion from double stops at the limits, whereas addition wraps around, and a time stamp
 * moved by such a number must keep its lowest bits.
 */
#include "source/foundation/fixed_point.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

namespace vuxo {
namespace {

using nQYJX100::tFixedPoint128;
using Words = std::array<uint32_t, 4>;

constexpr uint32_t kOnes = 0xFFFFFFFF;
constexpr Words kLargest = {0x7FFFFFFF, kOnes, kOnes, kOnes};
constexpr Words kMostNegative = {0x80000000, 0, 0, 0};

Words WordsOf(const tFixedPoint128& value) {
  Words words{};
  value.get(&words[0], &words[1], &words[2], &words[3]);
  return words;
}

// The doubles given here convert exactly, so a wrong word in the result comes from the addition.
Words Sum(Words left, double right) {
  tFixedPoint128 sum;
  sum.set(left[0], left[1], left[2], left[3]);
  return WordsOf(sum += tFixedPoint128(right));
}

TEST(FixedPoint, FromDouble) {
  // Digits below the last place are cut toward zero: 0x1.cp-64 is 1.75 units and gives 1, and its
  // negative gives -1, which is all ones. -1.5 is stored as -2 plus one half. A NaN goes to the
  // limit on the side of its sign bit.
  const std::pair<double, Words> cases[] = {{1.5, {0, 1, 0x80000000, 0}},
                                            {-1.5, {kOnes, 0xFFFFFFFE, 0x80000000, 0}},
                                            {-1.0, {kOnes, kOnes, 0, 0}},
                                            {0.1, {0, 0, 0x19999999, 0x99999A00}},
                                            {0x1.fffffffffffffp-1, {0, 0, kOnes, 0xFFFFF800}},
                                            {0x1.fffffffffffffp62, {0x7FFFFFFF, 0xFFFFFC00, 0, 0}},
                                            {0x1.cp-64, {0, 0, 0, 1}},
                                            {-0x1.cp-64, {kOnes, kOnes, kOnes, kOnes}},
                                            {-0x1p-65, {}},
                                            {-0.0, {}},
                                            {0x1p-1074, {}},
                                            {0x1p63, kLargest},
                                            {INFINITY, kLargest},
                                            {std::copysign(NAN, 1.0), kLargest},
                                            {-INFINITY, kMostNegative},
                                            {std::copysign(NAN, -1.0), kMostNegative}};
  for (const auto& [value, words] : cases)
    EXPECT_EQ(WordsOf(tFixedPoint128(value)), words) << value;
}

TEST(FixedPoint, AdditionCarriesAndWraps) {
  EXPECT_EQ(Sum({kOnes, kOnes, 0, 0}, 1.5), (Words{0, 0, 0x80000000, 0}));
  // 0xC0000000 + 0x80000000 is 0x140000000: the word keeps 0x40000000 and the carry turns 7 into
  // 8.
  EXPECT_EQ(Sum({0, 7, 0xC0000000, 5}, 0.5), (Words{0, 8, 0x40000000, 5}));
  EXPECT_EQ(Sum(kLargest, 0x1p-64), kMostNegative);
}

TEST(FixedPoint, ATimeStampMovesAndComesBack) {
  vuxTime stored{};
  stored.seconds = 1;
  stored.fraction = 3;
  vuxATime time(stored);
  // 1 - 2.5 is -1.5, stored as -2 seconds plus a half, and the 3 units of the old fraction remain
  // below it.
  time += tFixedPoint128(-2.5);

  EXPECT_EQ(time.GetSeconds(), 0xFFFFFFFFFFFFFFFE);
  EXPECT_EQ(time.GetFraction(), 0x8000000000000003);
  EXPECT_EQ(time.ToVuxTime().seconds, -2);
  EXPECT_EQ(time.ToVuxTime().fraction, 0x8000000000000003);
  uint32_t lowest = 0;
  // Words that the caller does not want are passed as null.
  time.Get(nullptr, nullptr, nullptr, &lowest);
  EXPECT_EQ(lowest, 3u);
}

}  // namespace
}  // namespace vuxo
