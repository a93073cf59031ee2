// The general formulas, at the places where they change course.
#include <cfloat>
#include <cmath>

#include "tests/scalers/chains.h"

namespace vuxo::test {
namespace {

const double kNaN = std::nan("");

TEST(Formulas, MultiplyAddsAreFused) {
  // The product is 1 - 2^-60, which would be rounded to 1 on its own.
  const double m = 1 + 0x1p-30;
  const Doubles x(37, 1 - 0x1p-30);
  const Doubles fused(x.size(), -0x1p-60);
  EXPECT_EQ(Scaled(Factory::createInputLinearScaler(m, -1, Leaf()), x), fused);
  EXPECT_EQ(Scaled(Factory::createInputPolynomialScaler({-1, m}, Leaf()), x), fused);
  // This scaler does round the product to 1 before it adds -1, so it gives exactly 0 where the
  // others keep -2^-60.
  EXPECT_EQ(Scaled(Factory::createInputTEDSLinearScaler(0, m, -1, Leaf()), x),
            Doubles(x.size(), 0));
}

TEST(Formulas, GiveTheirValuesAtTheEdges) {
  // Tables hold their end values outside their range, while polynomials go on. A bound belongs to
  // the piece above it: 10 gives 10 + 2 * 10 = 30. The TEDS pieces list coefficient and power, so
  // 16 gives 2 * sqrt(16) + 1 = 9. The reciprocal passes 0 and 1e-17 through but inverts 2^-52.
  // Bridge completion treats a negative resistance or NaN as 0, hence 0.5. The encoder cuts its
  // count to an integer first: 7.9 becomes 7 and gives 3.5, and 3e9 stops at 2147483647.
  const struct {
    tScalerPtr scaler;
    Doubles in, out;
  } cases[] = {
      {Factory::createInputPolynomialScaler({}, Leaf()), {3}, {0}},
      {Factory::createInputPieceWisePolynomialScaler({{0, 1}, {10, 2}}, {0, 10}, Leaf()),
       {-5, 9, 10, kNaN},
       {-5, 9, 30, kNaN}},
      {Factory::createInputTableScaler({0, 10, 20}, {0, 100, 400}, Leaf()),
       {-3, 5, 10, 15, 25, kNaN},
       {0, 50, 100, 250, 400, kNaN}},
      {Factory::createInputTableScaler({20, 10, 0}, {400, 100, 0}, Leaf()),
       {25, 15, 5, -1},
       {400, 250, 50, 0}},
      {Factory::createInputTableScaler({5}, {7}, Leaf()), {4, 6, kNaN}, {7, 7, 7}},
      // In a table that is out of order, the first segment that reaches the value counts.
      {Factory::createInputTableScaler({0, 8, 2, 3, 13}, {0, 80, 0, 0, 10}, Leaf()),
       {5, 9},
       {50, 6}},
      {Factory::createInputTableScaler({0, kNaN, 9}, {0, 1, 2}, Leaf()), {5, 10}, {kNaN, 2}},
      {Factory::createInputReciprocalScaler(Leaf()),
       {-2, 0, 1e-17, 0x1p-52},
       {-0.5, 0, 1e-17, 0x1p52}},
      {Factory::createSoftwareQuarterBridgeCompletionScaler(350, Leaf()),
       {1050, -1, kNaN},
       {-0.25, 0.5, 0.5}},
      {Factory::createInputResistanceWithLeakageScaler(1000, Leaf()),
       {500, 1000, kNaN},
       {1000, DBL_MAX, kNaN}},
      {Factory::createInputTEDSLinearScaler(1, 2, 1, Leaf()), {3}, {0.5}},
      {Factory::createInputTEDSLinearScaler(2, 2, 1, Leaf()), {4}, {1.5}},
      {Factory::createInputTEDSLinearScaler(3, 2, 1, Leaf()), {4}, {2.0 / 3}},
      {Factory::createInputTEDSPieceWisePolynomialScaler({{{3, 1}}, {{2, 0.5}, {1, 0}}},
                                                         {0, 16, 20}, Leaf()),
       {-5, 16, 25},
       {-15, 9, 11}},
      {Factory::createInputTEDSPieceWisePolynomialScaler({}, {}, Leaf()), {3}, {3}},
      {Factory::createPositionEncoderScaler(0.5, Leaf()),
       {7.9, -7.9, 3e9},
       {3.5, -3.5, 1073741823.5}}};
  for (const auto& c : cases) EXPECT_THAT(Scaled(c.scaler, c.in), Near(c.out)) << &c - cases;
}

TEST(GPSOffset, FollowsTheYearsFromCallToCall) {
  // Of eight years in a row, one or two are leap years, whichever comes first.
  constexpr double kDay = 86400;
  // One scaler serves all the years, because it remembers between calls which year it is in.
  const auto gps = Factory::createGPSOffsetScaler(true, Leaf());
  int leapYears = 0;
  for (int year = 0; year < 8; ++year) {
    // Days count from 1, so this is the last second of a year of 365 days. The scaler adds 1.01
    // seconds, which carries it 0.01 into the next year.
    double lastSecond = Scaled(gps, {366 * kDay - 1})[0];
    // More than a day means that the year has not wrapped yet, so it is a leap year and ends one
    // day later.
    if (lastSecond > kDay) {
      ++leapYears;
      lastSecond = Scaled(gps, {367 * kDay - 1})[0];
    }
    EXPECT_NEAR(lastSecond, 0.01, 1e-6);
    // Falling back to the start of the count must begin the next year: 5 seconds plus 1.01.
    EXPECT_THAT(Scaled(gps, {kDay + 5}), Near({6.01}));
  }
  EXPECT_THAT(leapYears, testing::AnyOf(1, 2));
}

}  // namespace
}  // namespace vuxo::test
