/*
 * Makes a scaler out of one stored scale. BuildScalerOfType looks for the type's name in a table
 * and calls the build function next to it. That function reads its parameters from the
 * ScaleSource, asks it for the scalers of its inputs and gives both to the factory. Asking for an
 * input leads back into ChainBuilder, so the whole chain below a scale exists before its own
 * scaler does. GetInputSource keeps that recursion going towards lower scale numbers.
 */
#include "source/scaling/scale_types.h"

#include <utility>

#include "includes/qyweba/scalers/scaler_factory.h"
#include "source/foundation/errors.h"
#include "source/scaling/scale_names.h"

namespace vuxo {
namespace {

using namespace nQYZORQ100;
using Factory = tScalerFactory;

// Parameters are read in statements of their own before Input is called, so one that raises does
// so before the chain beneath is built. Most functions below keep this order.
tScalerPtr BuildLinearScaler(ScaleSource& scale) {
  const double slope = scale.GetDouble("Linear_Slope");
  const double yIntercept = scale.GetDouble("Linear_Y_Intercept");
  return Factory::createInputLinearScaler(slope, yIntercept, scale.Input("Linear_Input_Source"));
}

tScalerPtr BuildPolynomialScaler(ScaleSource& scale) {
  auto coefficients = scale.GetScaleArrayProp("Polynomial_Coefficients");
  return Factory::createInputPolynomialScaler(std::move(coefficients),
                                              scale.Input("Polynomial_Input_Source"));
}

tScalerPtr BuildPieceWisePolynomialScaler(ScaleSource& scale) {
  // One row of coefficients per piece, each with its own length, so pieces of different degree fit
  // in one scale.
  auto pieces = scale.GetScaleArray2Prop("PieceWisePolynomial_Coefficients");
  auto bounds = scale.GetScaleArrayProp("PieceWisePolynomial_Poly_Scale_Ranges");
  return Factory::createInputPieceWisePolynomialScaler(
      std::move(pieces), std::move(bounds), scale.Input("PieceWisePolynomial_Input_Source"));
}

tScalerPtr BuildTableScaler(ScaleSource& scale) {
  // Stored files rely on this: only Pelko data takes the pre-scaled values as the input column.
  auto from = scale.GetScaleArrayProp("Table_Scaled_Values");
  auto to = scale.GetScaleArrayProp("Table_Pre_Scaled_Values");
  // Take scaled values {0, 10} and pre-scaled values {0, 1}. Pelko data maps an input of 1 to 10,
  // and all other data maps an input of 10 to 1. Dropping the swap would turn the table around for
  // Pelko files.
  if (scale.isPelko()) from.swap(to);
  return Factory::createInputTableScaler(std::move(from), std::move(to),
                                         scale.Input("Table_Input_Source"));
}

tScalerPtr BuildReciprocalScaler(ScaleSource& scale) {
  return Factory::createInputReciprocalScaler(scale.Input("Reciprocal_Input_Source"));
}

tScalerPtr BuildThermocoupleScaler(ScaleSource& scale) {
  const uint32_t type = scale.GetU32("Thermocouple_Thermocouple_Type");
  const int32_t direction = scale.GetI32("Thermocouple_Scaling_Direction");
  // The two codes go to the factory as they were stored. If it returns null for them, ChainBuilder
  // raises vuxErrScalerNotBuilt.
  return Factory::createInputThermocoupleMultiRangePolynomialScaler(
      type, direction, scale.Input("Thermocouple_Input_Source"));
}

tScalerPtr BuildRTDScaler(ScaleSource& scale) {
  // The values bind to the fields of tRTDParameters by position, so their order has to follow the
  // struct and not the parameters of ScaleCreateRTD, where the configuration comes first. Two
  // swapped doubles would compile. Inside braces the reads run from left to right, so the first
  // bad key is the one that raises.
  const tRTDParameters rtd{scale.GetDouble("RTD_Current_Excitation"),
                           scale.GetDouble("RTD_R0_Nominal_Resistance"),
                           scale.GetDouble("RTD_A"),
                           scale.GetDouble("RTD_B"),
                           scale.GetDouble("RTD_C"),
                           scale.GetDouble("RTD_Lead_Wire_Resistance"),
                           scale.GetI32("RTD_Resistance_Configuration")};
  return Factory::createInputRTDScaler(rtd, scale.Input("RTD_Input_Source"));
}

tScalerPtr BuildThermistorScaler(ScaleSource& scale) {
  // Some files have the key misspelt, and where both hold a number that one counts.
  constexpr std::string_view kMisspeltKey = "Thermistor_Excitatin_Type";
  // HasNumber neither raises nor counts as a read, so asking for the misspelt key is free. If that
  // key holds text, it is passed over and the correct one is read. As with the other parameter
  // structs, the order here is that of the fields.
  const tThermistorParameters thermistor{
      scale.GetI32("Thermistor_Resistance_Configuration"),
      scale.GetU32(scale.HasNumber(kMisspeltKey) ? kMisspeltKey : "Thermistor_Excitation_Type"),
      scale.GetDouble("Thermistor_Excitation_Value"),
      scale.GetDouble("Thermistor_R1_Reference_Resistance"),
      scale.GetDouble("Thermistor_Lead_Wire_Resistance"),
      scale.GetDouble("Thermistor_A"),
      scale.GetDouble("Thermistor_B"),
      scale.GetDouble("Thermistor_C"),
      scale.GetDouble("Thermistor_Temperature_Offset")};
  return Factory::createInputThermistorScaler(thermistor, scale.Input("Thermistor_Input_Source"));
}

tScalerPtr BuildStrainScaler(ScaleSource& scale) {
  // The configuration leads here, while tRTDParameters has it at the end. The remaining seven
  // values are all doubles, so only their position tells them apart.
  const tStrainParameters bridge{scale.GetU32("Strain_Configuration"),
                                 scale.GetDouble("Strain_Poisson_Ratio"),
                                 scale.GetDouble("Strain_Gage_Resistance"),
                                 scale.GetDouble("Strain_Lead_Wire_Resistance"),
                                 scale.GetDouble("Strain_Initial_Bridge_Voltage"),
                                 scale.GetDouble("Strain_Gage_Factor"),
                                 scale.GetDouble("Strain_Bridge_Shunt_Calibration_Gain_Adjustment"),
                                 scale.GetDouble("Strain_Voltage_Excitation")};
  return Factory::createInputStrainScaler(bridge, scale.Input("Strain_Input_Source"));
}

tScalerPtr BuildSoftwareQuarterBridgeCompletionScaler(ScaleSource& scale) {
  // The keys carry the full type name as prefix, so this scale shares none with "Strain" or
  // "Resistance".
  const double nominal = scale.GetDouble("SoftwareQuarterBridgeCompletion_Nominal_Resistance");
  return Factory::createSoftwareQuarterBridgeCompletionScaler(
      nominal, scale.Input("SoftwareQuarterBridgeCompletion_Input_Source"));
}

tScalerPtr BuildResistanceScaler(ScaleSource& scale) {
  const double leakage = scale.GetDouble("Resistance_Leakage");
  return Factory::createInputResistanceWithLeakageScaler(leakage,
                                                         scale.Input("Resistance_Input_Source"));
}

tScalerPtr BuildRosetteStrainScaler(ScaleSource& scale) {
  const tRosetteParameters rosette{scale.GetU32("RosetteStrain_Rosette_Type"),
                                   scale.GetU32("RosetteStrain_Rosette_Measurement_Type"),
                                   scale.GetDouble("RosetteStrain_Gage_Orientation")};
  // Three chains are built, one for each key. If two keys name the same scale, it is built twice,
  // and each copy counts towards the limits of ChainBuilder. The pointers are then moved, so the
  // factory takes over the chains.
  auto [first, second, third] =
      scale.Inputs("RosetteStrain_First_Input_Source", "RosetteStrain_Second_Input_Source",
                   "RosetteStrain_Third_Input_Source");
  return Factory::createInputRosetteStrainScaler(rosette, std::move(first), std::move(second),
                                                 std::move(third));
}

tScalerPtr BuildTEDSLinearScaler(ScaleSource& scale) {
  const int32_t method = scale.GetI32("TEDSLinear_Map_Method");
  const double m = scale.GetDouble("TEDSLinear_M");
  const double b = scale.GetDouble("TEDSLinear_B");
  return Factory::createInputTEDSLinearScaler(method, m, b, scale.Input("TEDSLinear_Input_Source"));
}

tScalerPtr BuildTEDSPieceWisePolynomialScaler(ScaleSource& scale) {
  // The coefficients nest three deep: piece, term, and the two numbers of a term. Element
  // [0][2][1] is the second number of the third term of the first piece. The bounds are a plain
  // array, as for "PieceWisePolynomial".
  auto pieces = scale.GetScaleArray3Prop("TEDSPieceWisePolynomial_Coefficients");
  auto bounds = scale.GetScaleArrayProp("TEDSPieceWisePolynomial_Poly_Scale_Ranges");
  return Factory::createInputTEDSPieceWisePolynomialScaler(
      std::move(pieces), std::move(bounds), scale.Input("TEDSPieceWisePolynomial_Input_Source"));
}

tScalerPtr BuildAddScaler(ScaleSource& scale) {
  auto [left, right] =
      scale.Inputs("Add_Left_Operand_Input_Source", "Add_Right_Operand_Input_Source");
  return Factory::createInputAddingScaler(std::move(left), std::move(right));
}

tScalerPtr BuildSubtractScaler(ScaleSource& scale) {
  // The order of the keys matters here, unlike for a sum: exchanging the operands would flip the
  // sign of each result.
  auto [left, right] =
      scale.Inputs("Subtract_Left_Operand_Input_Source", "Subtract_Right_Operand_Input_Source");
  return Factory::createInputSubtractingScaler(std::move(left), std::move(right));
}

tScalerPtr BuildMaskingScaler(ScaleSource& scale) {
  const int32_t sentinel = scale.GetI32("Masking_Sentinel_Value");
  // The two sources play different parts, the first giving the data and the second the mask, so
  // the keys cannot change places.
  auto [data, mask] = scale.Inputs("Masking_First_Input_Source", "Masking_Second_Input_Source");
  return Factory::createInputMaskingScaler(sentinel, std::move(data), std::move(mask));
}

tScalerPtr BuildCounterStatusScaler(ScaleSource& scale) {
  // Read as an integer of 64 bits. By way of a double, a mask with more than 53 significant bits
  // would be rounded and lose some of them.
  const auto mask = scale.GetScaleProp<uint64_t>("CounterStatus_Mask");
  return Factory::createCounterStatusScaler(mask, scale.Input("CounterStatus_Input_Source"));
}

tScalerPtr BuildCounterAddingScaler(ScaleSource& scale) {
  // The type code is passed on unchanged, along with both chains. What it selects is up to the
  // factory.
  const uint32_t type = scale.GetU32("CounterAdding_Data_Type");
  auto [first, second] =
      scale.Inputs("CounterAdding_First_Input_Source", "CounterAdding_Second_Input_Source");
  return Factory::createInputCounterAddingScaler(type, std::move(first), std::move(second));
}

tScalerPtr BuildDividingScaler(ScaleSource& scale) {
  // Both codes are read as signed numbers and then cast for the factory. A code of 10 stays 10,
  // while -1 arrives as 4294967295.
  const auto numeratorType = static_cast<uint32_t>(scale.GetI32("Dividing_Numerator_Data_Type"));
  const auto denominatorType =
      static_cast<uint32_t>(scale.GetI32("Dividing_Denominator_Data_Type"));
  auto [numerator, denominator] =
      scale.Inputs("Dividing_Numerator_Input_Source", "Dividing_Denominator_Input_Source");
  return Factory::createInputDividingScaler(numeratorType, denominatorType, std::move(numerator),
                                            std::move(denominator));
}

tScalerPtr BuildSampleClockedPeriodScaler(ScaleSource& scale) {
  // This type has no parameters, just its two inputs, and they reach the factory in the order of
  // their keys.
  auto [first, second] = scale.Inputs("SampleClockedPeriod_First_Input_Source",
                                      "SampleClockedPeriod_Second_Input_Source");
  return Factory::createSampleClockedPeriodScaler(std::move(first), std::move(second));
}

// The keys of this type, unlike all others, do not begin with its name.
tScalerPtr BuildPositionEncodingScaler(ScaleSource& scale) {
  // The type is called "PositionEncoding" but its keys start with "PositionEncoder". Building the
  // key from the type name would find nothing in stored files.
  const double increment = scale.GetDouble("PositionEncoder_Position_Increment");
  return Factory::createPositionEncoderScaler(increment,
                                              scale.Input("PositionEncoder_Input_Source"));
}

tScalerPtr BuildGPSOffsetScaler(ScaleSource& scale) {
  // GetFlag insists on a stored boolean. A number 1 under this key raises vuxErrBadScaleProperty,
  // whereas numeric keys accept any numeric type.
  const bool useIRIGOffset = scale.GetFlag("GPSOffset_Use_IRIG_Offset");
  return Factory::createGPSOffsetScaler(useIRIGOffset, scale.Input("GPSOffset_Input_Source"));
}

// A plain function pointer is enough, as the build functions keep no state, and it lets the table
// be constexpr.
struct ScaleType {
  std::string_view name;
  tScalerPtr (*build)(ScaleSource& scale);
};

// The first row whose name begins the stored type is used. No name here is the beginning of
// another, so the order is free for now; a new type such as "LinearMap" would have to stand before
// "Linear". "AdvancedAPI" has no row because ChainBuilder skips such scales before it asks for a
// scaler.
constexpr ScaleType kScaleTypes[] = {
    {"Linear", BuildLinearScaler},
    {"Polynomial", BuildPolynomialScaler},
    {"PieceWisePolynomial", BuildPieceWisePolynomialScaler},
    {"Table", BuildTableScaler},
    {"Reciprocal", BuildReciprocalScaler},
    {"Thermocouple", BuildThermocoupleScaler},
    {"RTD", BuildRTDScaler},
    {"Thermistor", BuildThermistorScaler},
    {"Strain", BuildStrainScaler},
    {"SoftwareQuarterBridgeCompletion", BuildSoftwareQuarterBridgeCompletionScaler},
    {"Resistance", BuildResistanceScaler},
    {"RosetteStrain", BuildRosetteStrainScaler},
    {"TEDSLinear", BuildTEDSLinearScaler},
    {"TEDSPieceWisePolynomial", BuildTEDSPieceWisePolynomialScaler},
    {"Add", BuildAddScaler},
    {"Subtract", BuildSubtractScaler},
    {"Masking", BuildMaskingScaler},
    {"CounterStatus", BuildCounterStatusScaler},
    {"CounterAdding", BuildCounterAddingScaler},
    {"Dividing", BuildDividingScaler},
    {"SampleClockedPeriod", BuildSampleClockedPeriodScaler},
    {"PositionEncoding", BuildPositionEncodingScaler},
    {"GPSOffset", BuildGPSOffsetScaler}};

}  // namespace

// An input is always an earlier scale, so a chain cannot loop.
uint32_t ScaleSource::GetInputSource(std::string_view key) {
  const uint32_t source = GetU32(key);
  // Scale 3 may read from scales 0 to 2 or from the raw data; 3 itself and anything above raise.
  // The raw marker is let through first, because as a number it lies above every real index and
  // would fail the second test.
  if (source != vuxScaleInputRaw && source >= scale()) ThrowVuxError(vuxErrBadScaleProperty);
  return source;
}

tScalerPtr BuildScalerOfType(std::string_view type, ScaleSource& scale) {
  for (const ScaleType& known : kScaleTypes) {
    // A stored "Linear 2" still builds a linear scaler. The comparison is case-sensitive, so
    // "linear" matches no row, and neither does an empty type; both end in the raise below.
    if (IsScaleType(type, known.name)) return known.build(scale);
  }
  ThrowVuxError(vuxErrUnknownScaleType);
}

}  // namespace vuxo
