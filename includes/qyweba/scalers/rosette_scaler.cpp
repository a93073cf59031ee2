// One quantity derived from the strains of the two or three gages of a rosette.
#include <cmath>
#include <iterator>

#include "includes/qyweba/scalers/combining_scaler.h"
#include "includes/qyweba/scalers/scaler_factory.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRoot2 = 1.4142135623730951;
constexpr double kRoot3 = 1.7320508075688772;

// The strains of one sample, with the cosine and sine of twice the rosette's orientation.
struct tGages {
  double e1, e2, e3;
  double cos2t, sin2t;
};

double Square(double x) { return x * x; }
// The angle is halved because strain turns with twice the angle of the axes. atan2 keeps the
// quadrant and accepts x = 0: y = 1 and x = 0 give 45 degrees.
double HalfAngleInDegrees(double y, double x) { return std::atan2(y, x) * 0.5 * 180 / kPi; }

// PS1, PS2, PSA: the principal strains and their angle. CSX, CSY, CSSXY: the strains along x and y
// and the shear between them. MSS, MSSA: the maximum shear and its angle.

double RectRadius(const tGages& g) { return std::sqrt(Square(g.e1 - g.e2) + Square(g.e2 - g.e3)); }
// The shear between the axes of gages 1 and 3, with gage 2 halfway between them at 45 degrees.
double RectShear(const tGages& g) { return 2 * g.e2 - (g.e1 + g.e3); }

// The mean of the perpendicular gages plus the radius of Mohr's circle. Strains of 300, 200 and
// 100 have a mean of 200 and a RectRadius of 141.42, which gives 300 here and 100 in
// calculateRectPS2.
double calculateRectPS1(const tGages& g) { return (g.e1 + g.e3) * 0.5 + RectRadius(g) / kRoot2; }
double calculateRectPS2(const tGages& g) { return (g.e1 + g.e3) * 0.5 - RectRadius(g) / kRoot2; }
double calculateRectPSA(const tGages& g) {
  return HalfAngleInDegrees(2 * g.e2 - g.e1 - g.e3, g.e1 - g.e3);
}
// Turns the strains by the orientation: the mean stays, while difference and shear are mixed. At
// 45 degrees cos2t is 0 and sin2t is 1, so 300, 200 and 100 give (400 + 0 + 0) * 0.5 = 200.
double calculateRectCSX(const tGages& g) {
  return ((g.e1 + g.e3) + (g.e1 - g.e3) * g.cos2t + RectShear(g) * g.sin2t) * 0.5;
}
// The turned terms change sign, so CSX and CSY add up to e1 + e3 at any orientation.
double calculateRectCSY(const tGages& g) {
  return ((g.e1 + g.e3) - (g.e1 - g.e3) * g.cos2t - RectShear(g) * g.sin2t) * 0.5;
}
double calculateRectCSSXY(const tGages& g) {
  return RectShear(g) * g.cos2t + (g.e3 - g.e1) * g.sin2t;
}
// The diameter of the circle, equal to PS1 - PS2.
double calculateRectMSS(const tGages& g) { return RectRadius(g) * kRoot2; }
// The maximum shear lies 45 degrees from the principal axes. The sum is not wrapped, so it can
// exceed 90.
double calculateRectMSSA(const tGages& g) { return calculateRectPSA(g) + 45; }

double DeltaSum(const tGages& g) { return g.e1 + g.e2 + g.e3; }
double DeltaRadius(const tGages& g) {
  return std::sqrt(Square(g.e1 - g.e2) + Square(g.e2 - g.e3) + Square(g.e3 - g.e1));
}
// The strain at right angles to gage 1, for gages 60 degrees apart. Strains of 300, 150 and 150
// give (600 - 300) / 3 = 100.
double DeltaAcross(const tGages& g) { return (2 * (g.e2 + g.e3) - g.e1) / 3; }
double DeltaShear(const tGages& g) { return 2 * (g.e2 - g.e3) / kRoot3; }

double calculateDeltaPS1(const tGages& g) { return (DeltaRadius(g) * kRoot2 + DeltaSum(g)) / 3; }
double calculateDeltaPS2(const tGages& g) { return (DeltaSum(g) - DeltaRadius(g) * kRoot2) / 3; }
double calculateDeltaPSA(const tGages& g) {
  return HalfAngleInDegrees((g.e2 - g.e3) * kRoot3, 2 * g.e1 - g.e2 - g.e3);
}
// The same rotation as in calculateRectCSX, with DeltaAcross in the place of e3.
double calculateDeltaCSX(const tGages& g) {
  const double q = DeltaAcross(g);
  return (g.e1 + q) * 0.5 + (g.e1 - q) * g.cos2t * 0.5 + DeltaShear(g) * g.sin2t * 0.5;
}
double calculateDeltaCSY(const tGages& g) {
  const double q = DeltaAcross(g);
  return (g.e1 + q) * 0.5 - (g.e1 - q) * g.cos2t * 0.5 - DeltaShear(g) * g.sin2t * 0.5;
}
double calculateDeltaCSSXY(const tGages& g) {
  return DeltaShear(g) * g.cos2t + (DeltaAcross(g) - g.e1) * g.sin2t;
}
double calculateDeltaMSS(const tGages& g) { return DeltaRadius(g) * (2 * kRoot2) / 3; }
double calculateDeltaMSSA(const tGages& g) { return calculateDeltaPSA(g) + 45; }

// The two gages of a tee are taken to lie on the principal axes, so the principal angles are
// constants and e3 is not read.
double calculateTeePS1(const tGages& g) { return g.e1; }
double calculateTeePS2(const tGages& g) { return g.e2; }
double calculateTeePSA(const tGages&) { return 0; }
double calculateTeeCSX(const tGages& g) {
  return (g.e1 + g.e2) * 0.5 + (g.e1 - g.e2) * g.cos2t * 0.5;
}
double calculateTeeCSY(const tGages& g) {
  return (g.e1 + g.e2) * 0.5 + (g.e2 - g.e1) * g.cos2t * 0.5;
}
double calculateTeeCSSXY(const tGages& g) { return (g.e2 - g.e1) * g.sin2t; }
// Negative when e1 is below e2, since the gages are not sorted.
double calculateTeeMSS(const tGages& g) { return g.e1 - g.e2; }
double calculateTeeMSSA(const tGages&) { return 45; }

using tCalculation = double (*)(const tGages&);

// A row for each rosette type and a column for each measurement type, from these codes upward.
constexpr uint32_t kFirstRosetteType = 15968;
constexpr uint32_t kFirstMeasurementType = 15971;
// The position in the table is the mapping: rosette type 15969 with measurement type 15974 is row
// 1, column 3, calculateDeltaCSX.
constexpr tCalculation kCalculations[3][8] = {
    {calculateRectPS1, calculateRectPS2, calculateRectPSA, calculateRectCSX, calculateRectCSY,
     calculateRectCSSXY, calculateRectMSS, calculateRectMSSA},
    {calculateDeltaPS1, calculateDeltaPS2, calculateDeltaPSA, calculateDeltaCSX, calculateDeltaCSY,
     calculateDeltaCSSXY, calculateDeltaMSS, calculateDeltaMSSA},
    {calculateTeePS1, calculateTeePS2, calculateTeePSA, calculateTeeCSX, calculateTeeCSY,
     calculateTeeCSSXY, calculateTeeMSS, calculateTeeMSSA}};

class tInputRosetteStrainScaler final : public tCombiningScaler<3> {
 public:
  tInputRosetteStrainScaler(tCalculation calculate, double radians, tScalerPtr first,
                            tScalerPtr second, tScalerPtr third)
      : tCombiningScaler(kDoubles, std::move(first), std::move(second), std::move(third)),
        m_calculate(calculate),
        m_cos2t(std::cos(2 * radians)),
        m_sin2t(std::sin(2 * radians)) {}

 private:
  void Produce(const tRequest& request) override {
    switch (request.format) {
      case kScaledDataFormatF64:
        return Combine<double, double, double>(request, [this](double e1, double e2, double e3) {
          return m_calculate({e1, e2, e3, m_cos2t, m_sin2t});
        });
      // Integer requests are answered with zeros without running the inputs, although the
      // supported set holds only doubles.
      case kScaledDataFormatI32:
      case kScaledDataFormatU32:
        return request.Deliver([](size_t) { return uint32_t{0}; });
      default:
        return request.Refuse();
    }
  }

  const tCalculation m_calculate;
  // Computed once in the constructor, since the orientation is the same for each sample.
  const double m_cos2t;
  const double m_sin2t;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputRosetteStrainScaler(const tRosetteParameters& rosette,
                                                          tScalerPtr first, tScalerPtr second,
                                                          tScalerPtr third) {
  // Unsigned subtraction wraps, so a code below the first one becomes huge: 15967 gives
  // 4294967295. One comparison thus rejects codes on both sides of the table.
  const uint32_t row = rosette.rosetteType - kFirstRosetteType;
  const uint32_t column = rosette.measurementType - kFirstMeasurementType;
  RequireParameters(row < std::size(kCalculations) && column < std::size(kCalculations[0]));
  return std::make_unique<tInputRosetteStrainScaler>(
      kCalculations[row][column], rosette.gageOrientation * kPi / 180, std::move(first),
      std::move(second), std::move(third));
}

}  // namespace nQYZORQ100
