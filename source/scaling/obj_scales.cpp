// Adding scales to an object. The parameters are stored as they come; a read finds out whether they
// make sense.
#include "source/buffer/sgmt.h"
#include "source/foundation/errors.h"
#include "source/model/obj.h"
#include "source/scaling/scalable_type.h"
#include "source/scaling/scale_names.h"
#include "source/scaling/scale_reader.h"
#include "source/scaling/scale_writer.h"

namespace vuxo {

// Gives the index for the next scale, or raises before a scale is composed, so that a refusal adds
// no scale properties.
uint32_t vuxObj::NewScaleIndex() {
  const vuxIdx* inFile = GetIdxList().GetLastIdx();
  // A channel is judged by the type of its last index. A group, or a channel that has no index
  // yet, passes this test.
  if (IsChannel() && inFile != nullptr && !IsScalableType(inFile->type())) {
    // What is staged reaches the file first. That releases this object.
    sgmt()->FlushToBuffer(vuxFlushForce, /*align=*/false);
    // The raise has to come last, and nothing between the flush and here may touch a member.
    ThrowVuxError(vuxErrScalerNotBuilt);
  }
  if (IsAlreadyScaled()) ThrowVuxError(vuxErrAlreadyScaled);
  // Scales are numbered from 0, so the count is also the next free index: with scales 0 and 1
  // present the new one is 2.
  return GetScaleCnt(m_props);
}

// Hands over the properties of a scale in one call, after the writer has collected them all, so a
// raise while they are collected stages none. The returned index can serve as the `input` of a
// later scale.
int32_t vuxObj::StageScale(ScaleWriter& scale) {
  SetProps(scale.props());
  return static_cast<int32_t>(scale.scale());
}

// The keys have to match, letter by letter, those that BuildLinearScaler reads. `input` is an
// earlier scale or vuxScaleInputRaw; GetInputSource raises for anything else when the chain is
// built. Both points hold for the other ScaleCreate methods and their build functions as well.
int32_t vuxObj::ScaleCreateLinear(uint32_t input, double slope, double yIntercept) {
  ScaleWriter scale(NewScaleIndex(), "Linear");
  scale.SetScaleProp("Linear_Slope", slope);
  scale.SetScaleProp("Linear_Y_Intercept", yIntercept);
  scale.SetScaleProp("Linear_Input_Source", input);
  return StageScale(scale);
}

int32_t vuxObj::ScaleCreatePolynomial(const double* coefficients, uint32_t count, uint32_t input) {
  ScaleWriter scale(NewScaleIndex(), "Polynomial");
  // Three coefficients are read back as Polynomial_Coefficients_Size = 3 and the elements [0] to
  // [2], in the order given here.
  scale.SetScaleArrayProp("Polynomial_Coefficients", coefficients, count);
  scale.SetScaleProp("Polynomial_Input_Source", input);
  return StageScale(scale);
}

// Each column is stored with a size of its own. Which of them is the input column depends on the
// raw data, and BuildTableScaler decides it at the time of reading.
int32_t vuxObj::ScaleCreateTable(const double* scaled, uint32_t scaledCnt, const double* preScaled,
                                 uint32_t preScaledCnt, uint32_t input) {
  ScaleWriter scale(NewScaleIndex(), "Table");
  scale.SetScaleArrayProp("Table_Scaled_Values", scaled, scaledCnt);
  scale.SetScaleArrayProp("Table_Pre_Scaled_Values", preScaled, preScaledCnt);
  scale.SetScaleProp("Table_Input_Source", input);
  return StageScale(scale);
}

int32_t vuxObj::ScaleCreateThermocouple(uint32_t type, int32_t direction, uint32_t input) {
  ScaleWriter scale(NewScaleIndex(), "Thermocouple");
  scale.SetScaleProp("Thermocouple_Thermocouple_Type", type);
  // The direction is signed, and BuildThermocoupleScaler reads it back with GetI32, while the type
  // goes through GetU32.
  scale.SetScaleProp("Thermocouple_Scaling_Direction", direction);
  scale.SetScaleProp("Thermocouple_Input_Source", input);
  return StageScale(scale);
}

// Six doubles stand in a row here, so the compiler accepts two that are swapped. Each is stored by
// name, which makes the order of the calls below irrelevant to a reader.
int32_t vuxObj::ScaleCreateRTD(int32_t configuration, uint32_t input, double current, double r0,
                               double a, double b, double c, double leadResistance) {
  ScaleWriter scale(NewScaleIndex(), "RTD");
  scale.SetScaleProp("RTD_Current_Excitation", current);
  scale.SetScaleProp("RTD_R0_Nominal_Resistance", r0);
  scale.SetScaleProp("RTD_A", a);
  scale.SetScaleProp("RTD_B", b);
  scale.SetScaleProp("RTD_C", c);
  scale.SetScaleProp("RTD_Lead_Wire_Resistance", leadResistance);
  scale.SetScaleProp("RTD_Resistance_Configuration", configuration);
  scale.SetScaleProp("RTD_Input_Source", input);
  return StageScale(scale);
}

// Takes seven doubles in a row, in an order that differs from that of the keys below. Match
// arguments to keys by name when changing either.
int32_t vuxObj::ScaleCreateStrain(uint32_t configuration, uint32_t input, double poissonRatio,
                                  double gageResistance, double leadResistance,
                                  double initialVoltage, double gageFactor, double gainAdjustment,
                                  double excitation) {
  ScaleWriter scale(NewScaleIndex(), "Strain");
  scale.SetScaleProp("Strain_Configuration", configuration);
  scale.SetScaleProp("Strain_Poisson_Ratio", poissonRatio);
  scale.SetScaleProp("Strain_Gage_Resistance", gageResistance);
  scale.SetScaleProp("Strain_Lead_Wire_Resistance", leadResistance);
  scale.SetScaleProp("Strain_Initial_Bridge_Voltage", initialVoltage);
  scale.SetScaleProp("Strain_Gage_Factor", gageFactor);
  scale.SetScaleProp("Strain_Bridge_Shunt_Calibration_Gain_Adjustment", gainAdjustment);
  scale.SetScaleProp("Strain_Voltage_Excitation", excitation);
  scale.SetScaleProp("Strain_Input_Source", input);
  return StageScale(scale);
}

int32_t vuxObj::ScaleCreateThermistor(int32_t configuration, uint32_t excitationType,
                                      uint32_t input, double excitation, double r1,
                                      double leadResistance, double a, double b, double c,
                                      double temperatureOffset) {
  ScaleWriter scale(NewScaleIndex(), "Thermistor");
  scale.SetScaleProp("Thermistor_Resistance_Configuration", configuration);
  // BuildThermistorScaler also knows a misspelt form of this key and prefers it where it holds a
  // number. The correct form written here is used otherwise.
  scale.SetScaleProp("Thermistor_Excitation_Type", excitationType);
  scale.SetScaleProp("Thermistor_Excitation_Value", excitation);
  scale.SetScaleProp("Thermistor_R1_Reference_Resistance", r1);
  scale.SetScaleProp("Thermistor_Lead_Wire_Resistance", leadResistance);
  scale.SetScaleProp("Thermistor_A", a);
  scale.SetScaleProp("Thermistor_B", b);
  scale.SetScaleProp("Thermistor_C", c);
  scale.SetScaleProp("Thermistor_Temperature_Offset", temperatureOffset);
  scale.SetScaleProp("Thermistor_Input_Source", input);
  return StageScale(scale);
}

// The input source is the one key that this type has besides its type name.
int32_t vuxObj::ScaleCreateReciprocal(uint32_t input) {
  ScaleWriter scale(NewScaleIndex(), "Reciprocal");
  scale.SetScaleProp("Reciprocal_Input_Source", input);
  return StageScale(scale);
}

// Appends a marker scale that calculates nothing: ChainBuilder passes over it to the scale before.
// Calling this again once the marker is present changes nothing.
void vuxObj::AddAdvancedAPIScale() {
  if (IsAlreadyScaled()) ThrowVuxError(vuxErrAlreadyScaled);
  const vuxPropList& inFile = stored().m_props;
  const uint32_t ownCnt = GetScaleCnt(m_props);
  // The object's own count wins, and the stored one fills in when there is none. With no scales of
  // its own and 3 in the file, the marker becomes scale 3.
  const uint32_t count = ownCnt != 0 ? ownCnt : GetScaleCnt(inFile);
  // Both lists are searched, since the marker may be among the object's own properties or among
  // the stored ones.
  if (HasAdvancedAPIScale(m_props, count) || HasAdvancedAPIScale(inFile, count)) return;
  ScaleWriter scale(count, kAdvancedAPIScale);
  StageScale(scale);
}

}  // namespace vuxo
