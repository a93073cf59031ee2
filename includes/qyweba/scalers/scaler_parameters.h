// The parameters of the scalers that have many, and the codes among them.
#pragma once

#include <cstdint>
#include <vector>

namespace nQYZORQ100 {

// The element types of raw buffers. Files hold these numbers.
enum tRawDataType : uint32_t {
  kRawU8 = 0,
  kRawI8 = 1,
  kRawU16 = 2,
  kRawI16 = 3,
  kRawU32 = 4,
  kRawI32 = 5,
  kRawU64 = 6,
  kRawI64 = 7,
  kRawFloat = 8,
  kRawDouble = 9,
  kRawI24 = 12
};

// The bytes of one element, or 0 for a number that is no element type.
uint32_t RawElementSize(uint32_t rawDataType);

// Element j multiplies x to the power j.
using tCoefficients = std::vector<double>;

// One term of a polynomial from a transducer's electronic data sheet (TEDS).
struct tTEDSTerm {
  double coefficient;
  double exponent;
};
using tTEDSPolynomial = std::vector<tTEDSTerm>;

// A resistance temperature detector with the coefficients of the Callendar-Van Dusen equation.
struct tRTDParameters {
  double currentExcitation;
  double r0NominalResistance;
  double a, b, c;
  double leadWireResistance;
  int32_t resistanceConfiguration;  // the number of wires
};

// A thermistor with the coefficients of the Steinhart-Hart equation.
struct tThermistorParameters {
  int32_t resistanceConfiguration;  // the number of wires
  uint32_t excitationType;
  double excitationValue;
  double r1ReferenceResistance;
  double leadWireResistance;
  double a, b, c;
  double temperatureOffset;
};

struct tStrainParameters {
  uint32_t configuration;
  double poissonRatio;
  double gageResistance;
  double leadWireResistance;
  double initialBridgeVoltage;
  double gageFactor;
  double gainAdjustment;  // from the shunt calibration of the bridge
  double voltageExcitation;
};

struct tRosetteParameters {
  uint32_t rosetteType;
  uint32_t measurementType;
  double gageOrientation;  // in degrees
};

}  // namespace nQYZORQ100
