// A small file for every type of scale, with the values that it must give.
#pragma once

#include "tests/scaling/scale_props.h"

namespace vuxo::test {

// A scale under test, run as the second in a chain so that taking input from another scale is
// covered too.
struct OneInputCase {
  // The scale before it doubles the stored values.
  std::string Bytes(FileBytes b) const {
    Scale second = scale;
    // Points the scale at the Linear one, scale 0, instead of the raw data. Cases therefore leave
    // this key out.
    second.keys.push_back({"Input_Source", 0});
    Doubles stored = raw;
    // Halving is exact in binary, so the doubling restores the input: 5 is stored as 2.5 and
    // reaches the scale as 5.
    for (double& value : stored) value /= 2;
    return b.Segment({b.Entry(kChannel, b.Idx(vuxTypeDouble, stored.size()),
                              ScaleProps(b, {Linear(2, 0), second}))},
                     b.Values(stored));
  }

  Scale scale;
  // The input of the scale under test, not the stored values, and what it must give for each.
  Doubles raw, scaled;
  double tolerance = 1e-9;
};

// A thermistor excited by 3 V through 5050 ohms, which reads 25 degrees at 2 V. The key whose name
// is misspelt is the one that says that it is excited by a voltage.
inline OneInputCase ThermistorAt3Volts(const decltype(Key::value)& misspeltExcitationType) {
  // 2 V of 3 V across the thermistor means 5050 * 2 / (3 - 2) = 10100 ohms. Taking off 100 for the
  // lead wire leaves 10000, which the coefficients A, B and C turn into 298.15 K, or 25 degrees
  // after the offset.
  return {{"Thermistor",
           {{"Resistance_Configuration", 3},
            {"Excitatin_Type", misspeltExcitationType},
            {"Excitation_Type", 10134},
            {"Excitation_Value", 3},
            {"R1_Reference_Resistance", 5050},
            {"Lead_Wire_Resistance", 100},
            {"A", 1.129148e-3},
            {"B", 2.34125e-4},
            {"C", 8.76741e-8},
            {"Temperature_Offset", 273.15}}},
          {2},
          {25},
          0.001};
}

// The optional third member of a scale is the prefix of its keys, needed where it differs from the
// type, as with PositionEncoding. The thermistor with two wires gives 1.01 V / 0.0001 A = 10100
// ohms, less twice 50 for the leads. The RTD gives 0.1405055 / 0.001 - 2 = 138.5055 ohms, which is
// 100 degrees; its second input covers the range below zero.
inline std::vector<OneInputCase> ListOneInputCases() {
  // Table looks its input up among the scaled values: 5 is halfway from 0 to 10, so it gives 200.
  // PieceWisePolynomial uses its first piece below the first range too, and 12 gives 10 + 2 * 12 =
  // 34. TEDSPieceWisePolynomial holds pairs of coefficient and exponent: 2 * 16^0.5 + 3 * 16 = 56.
  // PositionEncoding cuts -7.9 to -7 before it multiplies. Resistance removes a parallel leakage:
  // 1 / (1/200 - 1/1000) = 250.
  return {{{"Linear", {{"Slope", 2.5}, {"Y_Intercept", -1}}}, {2, -4}, {4, -11}},
          {{"Polynomial", {{"Coefficients", Doubles{1, 0, 2}}}}, {3}, {19}},
          {{"Table", {{"Scaled_Values", Doubles{0, 10}}, {"Pre_Scaled_Values", Doubles{100, 300}}}},
           {5},
           {200}},
          {{"PieceWisePolynomial",
            {{"Coefficients_Size", 2},
             {"Coefficients[0]", Doubles{0, 1}},
             {"Coefficients[1]", Doubles{10, 2}},
             {"Poly_Scale_Ranges", Doubles{0, 10}}}},
           {-5, 12},
           {-5, 34}},
          {{"Reciprocal"}, {4}, {0.25}},
          {{"Thermocouple", {{"Thermocouple_Type", 10073}, {"Scaling_Direction", 0}}},
           {4096},
           {100},
           0.06},
          {{"RTD",
            {{"Current_Excitation", 0.001},
             {"R0_Nominal_Resistance", 100},
             {"A", 3.9083e-3},
             {"B", -5.775e-7},
             {"C", -4.183e-12},
             {"Lead_Wire_Resistance", 2},
             {"Resistance_Configuration", 3}}},
           {0.1405055, 0.0622558},
           {100, -100},
           0.01},
          ThermistorAt3Volts(10322),
          // A misspelt key counts whatever type of number it holds.
          ThermistorAt3Volts(10322.0),
          // A misspelt key that holds no number is passed over.
          {{"Thermistor",
            {{"Resistance_Configuration", 2},
             {"Excitatin_Type", true},
             {"Excitation_Type", 10134},
             {"Excitation_Value", 0.0001},
             {"R1_Reference_Resistance", 0},
             {"Lead_Wire_Resistance", 50},
             {"A", 1.129148e-3},
             {"B", 2.34125e-4},
             {"C", 8.76741e-8},
             {"Temperature_Offset", 273.15}}},
           {1.01},
           {25},
           0.001},
          // The ratio is -0.25, so the strain is 1.1 / (2 * (1.3 - 0.35)) * 19.
          {{"Strain",
            {{"Configuration", 10188},
             {"Poisson_Ratio", 0.3},
             {"Gage_Resistance", 350},
             {"Lead_Wire_Resistance", 35},
             {"Initial_Bridge_Voltage", 0.5},
             {"Gage_Factor", 2},
             {"Bridge_Shunt_Calibration_Gain_Adjustment", 19},
             {"Voltage_Excitation", 4}}},
           {-0.5},
           {11}},
          {{"SoftwareQuarterBridgeCompletion", {{"Nominal_Resistance", 350}}}, {1050}, {-0.25}},
          {{"Resistance", {{"Leakage", 1000}}}, {200}, {250}},
          {{"TEDSLinear", {{"Map_Method", 1}, {"M", 2}, {"B", 1}}}, {3}, {0.5}},
          {{"TEDSPieceWisePolynomial",
            {{"Coefficients_Size", 1},
             {"Coefficients[0]_Size", 2},
             {"Coefficients[0][0]", Doubles{2, 0.5}},
             {"Coefficients[0][1]", Doubles{3, 1}},
             {"Poly_Scale_Ranges", Doubles{0, 100}}}},
           {16},
           {56}},
          {{"PositionEncoding", {{"Position_Increment", 0.5}}, "PositionEncoder"}, {-7.9}, {-3.5}},
          {{"GPSOffset", {{"Use_IRIG_Offset", false}}}, {100000}, {13600}},
          {{"GPSOffset", {{"Use_IRIG_Offset", true}}}, {86405}, {6.01}},
          {{"AdvancedAPI"}, {7}, {7}},
          {{"Reciprocal_v2", {}, "Reciprocal"}, {-2}, {-0.5}}};
}

struct SeveralInputsCase {
  // Scales 0 to 2 are the three raw buffers.
  std::string Bytes(FileBytes b) const {
    // Three scales without a type hold the places that the records fill, so the first scale of a
    // case has number 3.
    Scales all(3);
    all.insert(all.end(), scales.begin(), scales.end());
    // One chunk of three samples, stored buffer after buffer. Scale 0 gives -7, 100, 6; scale 1
    // gives 2, 0, 4294967295; scale 2 gives 4, 0, 3.
    const std::string idx = b.FormatChangingIdx(
        vuxTypePelkoRaw, 3, {{kI32, 0, 0, 0, 0}, {kU32, 1, 0, 0, 1}, {kU8, 2, 0, 0, 2}}, {4, 4, 1});
    return b.Segment({b.Entry(kChannel, idx, ScaleProps(b, all))},
                     b.Values<int32_t>({-7, 100, 6}) + b.Values<uint32_t>({2, 0, 0xFFFFFFFF}) +
                         b.Values<uint8_t>({4, 0, 3}));
  }

  Scales scales;
  // What the last scale of the list gives for the three samples.
  Doubles scaled;
};

inline std::vector<SeveralInputsCase> ListSeveralInputsCases() {
  const Key firstIs0{"First_Input_Source", 0};
  // The numerator type decides how the bits of -7 count: -7 / 4 = -1.75 as kI32, but 4294967289 /
  // 4 = 1073741822.25 as kU32. The second sample divides by 0 and must give 0.
  const auto dividing = [](uint32_t numeratorType) -> Scale {
    return {"Dividing",
            {{"Numerator_Data_Type", numeratorType},
             {"Denominator_Data_Type", 4},
             {"Numerator_Input_Source", 0},
             {"Denominator_Input_Source", 2}}};
  };
  // Subtract takes the left operand from the right: 4 - (-7) = 11. Masking puts the sentinel where
  // its second input is 0. CounterStatus tests bit 40, which only the sign extension of -7 sets,
  // and Masking reads that result as scale 3. CounterAdding wraps for type 4, kU32: 6 + 4294967295
  // gives 5, while type 9, kDouble, keeps 4294967301. SampleClockedPeriod divides the second input
  // by the first, 2 / 4 = 0.5, and gives 0 for 0 / 0.
  return {
      {{Add(0, 2)}, {-3, 100, 9}},
      {{{"Subtract", {{"Left_Operand_Input_Source", 0}, {"Right_Operand_Input_Source", 2}}}},
       {11, -100, -3}},
      {{{"Masking", {{"Sentinel_Value", -1}, firstIs0, {"Second_Input_Source", 2}}}}, {-7, -1, 6}},
      {{{"CounterStatus", {{"Mask", uint64_t{1} << 40}, {"Input_Source", 0}}},
        {"Masking", {{"Sentinel_Value", 9}, firstIs0, {"Second_Input_Source", 3}}}},
       {-7, 9, 9}},
      {{{"CounterAdding", {{"Data_Type", 4}, firstIs0, {"Second_Input_Source", 1}}}},
       {4294967291, 100, 5}},
      {{{"CounterAdding", {{"Data_Type", 9}, firstIs0, {"Second_Input_Source", 1}}}},
       {-5, 100, 4294967301}},
      {{dividing(kI32)}, {-1.75, 0, 2}},
      {{dividing(kU32)}, {1073741822.25, 0, 2}},
      {{{"SampleClockedPeriod", {{"First_Input_Source", 2}, {"Second_Input_Source", 1}}}},
       {0.5, 0, 1431655765}},
      // Turned by 45 degrees, a rectangular rosette has its second gage along x.
      {{{"RosetteStrain",
         {{"Rosette_Type", 15968},
          {"Rosette_Measurement_Type", 15974},
          {"Gage_Orientation", 45},
          firstIs0,
          {"Second_Input_Source", 2},
          {"Third_Input_Source", 1}}}},
       {4, 0, 3}}};
}

}  // namespace vuxo::test
