// The formulas of the sensor scalers, against published tables and against models of the sensors.
#include <cmath>

#include "tests/scalers/chains.h"

namespace vuxo::test {
namespace {

TEST(Thermocouple, MeetsTheReferenceTablesInEveryRange) {
  // The temperatures lie on both sides of the places where a type changes from one polynomial to
  // the next, such as 490 and 510 for K.
  const struct {
    char letter;
    uint32_t type;
    Doubles celsius, microvolts;
  } tables[] = {
      {'B', 10047, {300, 600, 650, 750, 1300, 1810}, {431, 1792, 2101, 2782, 7848, 13706}},
      {'E', 10055, {-190, -50, 50, 990}, {-8561, -2787, 3048, 75621}},
      {'J', 10072, {-190, -50, 50, 750, 770, 1190}, {-7659, -2431, 2585, 42281, 43559, 68980}},
      {'K', 10073, {-190, -50, 127, 490, 510, 1360}, {-5730, -1889, 5206, 20218, 21071, 54479}},
      {'N', 10077, {-190, -50, 50, 590, 610, 1290}, {-3884, -1269, 1340, 20224, 21003, 47152}},
      {'R',
       10082,
       {-40, 240, 260, 1050, 1100, 1210, 1650, 1680, 1760},
       {-188, 1831, 2017, 11173, 11850, 13367, 19540, 19951, 21003}},
      {'S',
       10085,
       {-40, 240, 260, 1050, 1100, 1210, 1650, 1680, 1760},
       {-194, 1786, 1962, 10168, 10757, 12071, 17366, 17717, 18609}},
      {'T', 10086, {-190, -50, 50, 390}, {-5439, -1819, 2036, 20255}}};
  for (const auto& table : tables) {
    SCOPED_TRACE(table.letter);
    const auto scaler = [&](int32_t direction) {
      return Factory::createInputThermocoupleMultiRangePolynomialScaler(table.type, direction,
                                                                        Leaf());
    };
    // Every direction but 0 goes from degrees to microvolts.
    for (const int32_t back : {2, -1}) {
      EXPECT_THAT(Scaled(scaler(back), table.celsius), Near(table.microvolts, 0.5)) << back;
    }
    // The tables are rounded to a microvolt, which is up to a fifth of a degree.
    EXPECT_THAT(Scaled(scaler(0), table.microvolts), Near(table.celsius, 0.2));
    // The round trip uses unrounded voltages, so its tolerance can be much tighter than that
    // against the tables.
    EXPECT_THAT(Scaled(scaler(0), Scaled(scaler(1), table.celsius)), Near(table.celsius, 0.06));
  }
}

// Exact equality tells the ranges apart: above 0 degrees type K adds an exponential term, which
// offsets its constant term only nearly.
TEST(Thermocouple, TakesTheLowerRangeAtABoundary) {
  EXPECT_EQ(
      Scaled(Factory::createInputThermocoupleMultiRangePolynomialScaler(10073, 1, Leaf()), {0}),
      Doubles{0});
}

TEST(RTD, InvertsAPt100WithEachWiring) {
  constexpr double kLead = 1.5;
  // The leads in the measured path depend on the wiring: both with two wires, one with three and
  // none with four. The scaler has to take them off again.
  for (const auto& [wires, leads] : {std::pair{2, 2 * kLead}, {3, kLead}, {4, 0}}) {
    const auto rtd = Factory::createInputRTDScaler(
        {0.001, 100, 3.9083e-3, -5.775e-7, -4.183e-12, kLead, wires}, Leaf());
    Doubles volts;
    // The resistances are those of the temperatures expected below, from -200 to 850 degrees. They
    // are turned into volts by the excitation of 0.001.
    for (const double ohms : {18.5201, 60.2558, 100.0, 138.5055, 390.4811})
      volts.push_back((ohms + leads) * 0.001);
    EXPECT_THAT(Scaled(rtd, volts), Near({-200, -100, 0, 100, 850}, 0.02)) << wires;
    // A negative voltage counts as 0.
    EXPECT_EQ(Scaled(rtd, {-1}), Scaled(rtd, {0}));
  }
}

TEST(Thermistor, CorrectsForLeadsByExcitationAndWiring) {
  constexpr uint32_t kCurrent = 10134, kVoltage = 10322;
  const struct {
    uint32_t excitation;
    int32_t wires;
    // The true resistance is 10,000 ohms, or 25 degrees, and each lead has 100. With current
    // excitation two wires add 200 and three add 100. With voltage excitation the two-wire case
    // gets no correction, so its measured value is already the true one.
    double measuredOhms;
  } cases[] = {{kCurrent, 2, 10200},
               {kCurrent, 3, 10100},
               {kCurrent, 4, 10000},
               {kVoltage, 2, 10000},
               {kVoltage, 3, 10100}};
  for (const auto& c : cases) {
    // Current excitation gives volts in proportion to the resistance. Voltage excitation gives the
    // share of a divider with the 5,000 ohm reference, so 10,000 ohms read 2.5 * 10000 / 15000.
    const double volts = 2.5 * (c.excitation == kVoltage ? c.measuredOhms / (c.measuredOhms + 5000)
                                                         : c.measuredOhms);
    const auto thermistor = Factory::createInputThermistorScaler(
        {c.wires, c.excitation, 2.5, 5000, 100, 1.129148e-3, 2.34125e-4, 8.76741e-8, 273.15},
        Leaf());
    EXPECT_THAT(Scaled(thermistor, {volts}), Near({25}, 0.001)) << &c - cases;
  }
}

TEST(Strain, InvertsEachBridge) {
  // Each arm changes by its own multiple of the gage factor times the strain.
  constexpr double kV = 0.3, kStrain = 0.004, kLeads = 1 + 3.5 / 350;
  // The arms are shares of gage factor times strain, with 0 for a fixed resistor. Only the last
  // four configurations are corrected for the leads, by 1 + 3.5 / 350 = 1.01.
  const struct {
    uint32_t configuration;
    double arm1, arm2, arm3, arm4, leads;
  } bridges[] = {{10183, -1, 1, -1, 1, 1},     {10184, -kV, kV, -1, 1, 1},
                 {10185, -kV, 1, -kV, 1, 1},   {10188, 0, 0, -kV, 1, kLeads},
                 {10189, 0, 0, -1, 1, kLeads}, {10271, 0, 0, 0, 1, kLeads},
                 {10272, 0, 0, 0, 1, kLeads}};
  const auto r = [](double share) { return 1 + share * 2.1 * kStrain; };
  for (const auto& b : bridges) {
    // The bridge output is the difference of its two dividers. For 10183 the arms are 0.9916 and
    // 1.0084, which gives 0.4958 - 0.5042 = -0.0084.
    const double ratio = r(b.arm3) / (r(b.arm3) + r(b.arm4)) - r(b.arm2) / (r(b.arm1) + r(b.arm2));
    const auto strain = Factory::createInputStrainScaler(
        {b.configuration, kV, 350, 3.5, 0.01, 2.1, 1.25, 5}, Leaf());
    // The offset of 0.01 and the excitation of 5 must be undone, and the result is multiplied by
    // the adjustment of 1.25.
    EXPECT_THAT(Scaled(strain, {0.01 + 5 * ratio}), Near({kStrain * b.leads * 1.25}))
        << b.configuration;
  }
  // A configuration without a formula passes its input through.
  EXPECT_EQ(Scaled(Factory::createInputStrainScaler({10186, 1, 1, 1, 1, 1, 1, 1}, Leaf()), {7}),
            Doubles{7});
}

TEST(Rosette, RecoversAStrainField) {
  // Principal strains of 300 and -100, the first at an angle to the first gage.
  constexpr double kOrientation = 25;
  const struct {
    uint32_t type;
    double gageSpacing, angle;
  } rosettes[] = {{15968, 45, 10}, {15969, 60, 10}, {15970, 90, 0}};
  // With gages at 90 degrees the third reading repeats the first, and two readings cannot fix a
  // direction. That is why the principal axis lies along the first gage here.
  for (const auto& r : rosettes) {
    const auto along = [&](double degrees) {
      // Strain varies with twice the angle, so degrees are multiplied by pi / 90 and not pi / 180.
      return 100 + 200 * std::cos((degrees - r.angle) * M_PI / 90);
    };
    const double shear = along(kOrientation + 45) - along(kOrientation - 45);
    Doubles results;
    // The eight measurements must be asked for in this order, because the expected list below is
    // matched by position.
    for (uint32_t measurement = 15971; measurement <= 15978; ++measurement) {
      const auto rosette = Factory::createInputRosetteStrainScaler(
          {r.type, measurement, kOrientation}, Leaf(), Leaf(kRawDouble, 1), Leaf(kRawDouble, 2));
      results.push_back(Scaled(rosette, {along(0)}, Doubles{along(r.gageSpacing)},
                               Doubles{along(2 * r.gageSpacing)})[0]);
    }
    EXPECT_THAT(results, Near({300, -100, r.angle, along(kOrientation), along(kOrientation + 90),
                               shear, 400, r.angle + 45},
                              1e-9))
        << r.type;
  }
}

}  // namespace
}  // namespace vuxo::test
