// The only place where scalers are created. Each function is defined beside the scaler it builds.
#pragma once

#include <cstdint>
#include <vector>

#include "includes/qyweba/scalers/scaler.h"
#include "includes/qyweba/scalers/scaler_parameters.h"
#include "source/foundation/errors.h"

namespace nQYZORQ100 {

// A new scaler owns its inputs, which must not be null. Parameters with which a scale cannot be
// evaluated raise vuxErrBadScaleProperty. Data types for which there is no scaler give null.
class tScalerFactory {
 public:
  // Leaves. They read at `byteOffset` within each sample of the raw buffer `channelIndex`.
  static tScalerPtr createInputFormatChangingScaler(uint32_t rawDataType, uint32_t channelIndex,
                                                    uint32_t byteOffset);
  static tScalerPtr createInputDigitalLineScaler(uint32_t channelIndex, uint32_t byteOffset,
                                                 uint32_t lineNumber, bool invert);

  // General formulas. Bound k is the lowest input of piece k.
  static tScalerPtr createInputLinearScaler(double slope, double yIntercept, tScalerPtr input);
  static tScalerPtr createInputPolynomialScaler(tCoefficients coefficients, tScalerPtr input);
  static tScalerPtr createInputPieceWisePolynomialScaler(std::vector<tCoefficients> pieces,
                                                         std::vector<double> bounds,
                                                         tScalerPtr input);
  static tScalerPtr createInputTableScaler(std::vector<double> inputColumn,
                                           std::vector<double> outputColumn, tScalerPtr input);
  static tScalerPtr createInputReciprocalScaler(tScalerPtr input);

  // Sensors. A thermocouple's direction is 0 from microvolts to degrees Celsius; any other is back.
  static tScalerPtr createInputThermocoupleMultiRangePolynomialScaler(uint32_t type,
                                                                      int32_t direction,
                                                                      tScalerPtr input);
  static tScalerPtr createInputRTDScaler(const tRTDParameters& rtd, tScalerPtr input);
  static tScalerPtr createInputThermistorScaler(const tThermistorParameters& thermistor,
                                                tScalerPtr input);
  static tScalerPtr createInputStrainScaler(const tStrainParameters& bridge, tScalerPtr input);
  static tScalerPtr createSoftwareQuarterBridgeCompletionScaler(double nominalResistance,
                                                                tScalerPtr input);
  static tScalerPtr createInputResistanceWithLeakageScaler(double leakage, tScalerPtr input);
  static tScalerPtr createInputRosetteStrainScaler(const tRosetteParameters& rosette,
                                                   tScalerPtr first, tScalerPtr second,
                                                   tScalerPtr third);
  static tScalerPtr createInputTEDSLinearScaler(int32_t mapMethod, double m, double b,
                                                tScalerPtr input);
  static tScalerPtr createInputTEDSPieceWisePolynomialScaler(std::vector<tTEDSPolynomial> pieces,
                                                             std::vector<double> bounds,
                                                             tScalerPtr input);

  // Combinations. Subtraction is right minus left, which stored files rely on.
  static tScalerPtr createInputAddingScaler(tScalerPtr left, tScalerPtr right);
  static tScalerPtr createInputSubtractingScaler(tScalerPtr left, tScalerPtr right);
  static tScalerPtr createInputMaskingScaler(int32_t sentinel, tScalerPtr data, tScalerPtr mask);

  // Counters and timing.
  static tScalerPtr createCounterStatusScaler(uint64_t mask, tScalerPtr input);
  static tScalerPtr createInputCounterAddingScaler(uint32_t rawDataType, tScalerPtr first,
                                                   tScalerPtr second);
  static tScalerPtr createInputDividingScaler(uint32_t numeratorType, uint32_t denominatorType,
                                              tScalerPtr numerator, tScalerPtr denominator);
  static tScalerPtr createSampleClockedPeriodScaler(tScalerPtr first, tScalerPtr second);
  static tScalerPtr createPositionEncoderScaler(double increment, tScalerPtr input);
  static tScalerPtr createGPSOffsetScaler(bool useIRIGOffset, tScalerPtr input);

 private:
  static void RequireParameters(bool canBeEvaluated) {
    if (!canBeEvaluated) vuxo::ThrowVuxError(vuxErrBadScaleProperty);
  }
};

}  // namespace nQYZORQ100
