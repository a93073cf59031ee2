// Exports that add a scale to an object's properties.
#include "source/api/handle_call.h"
#include "source/api/twin.h"

using namespace vuxo;

namespace {

// `create` makes the scale on the object and returns its number.
template <typename Create>
void AddScale(uint32_t handle, uint32_t objId, int32_t* scale, Create create) {
  HandleCall call(handle);
  Required(scale);
  call.BeginChange();
  *scale = create(call.obj(objId));
}

}  // namespace

void VuxScaleCreateLinear(uint32_t input, uint32_t handle, uint32_t objId, int32_t* scale,
                          double slope, double yIntercept) {
  AddScale(handle, objId, scale,
           [&](vuxObj& obj) { return obj.ScaleCreateLinear(input, slope, yIntercept); });
}
VUXO_TWIN(VuxScaleCreateLinear, 6)

void VuxScaleCreatePolynomial(const double* coefficients, uint32_t count, uint32_t input,
                              uint32_t handle, uint32_t objId, int32_t* scale) {
  AddScale(handle, objId, scale, [&](vuxObj& obj) {
    return obj.ScaleCreatePolynomial(Required(coefficients, count), count, input);
  });
}
VUXO_TWIN(VuxScaleCreatePolynomial, 6)

void VuxScaleCreateTable(const double* scaled, uint32_t scaledCount, const double* preScaled,
                         uint32_t preScaledCount, uint32_t input, uint32_t handle, uint32_t objId,
                         int32_t* scale) {
  AddScale(handle, objId, scale, [&](vuxObj& obj) {
    return obj.ScaleCreateTable(Required(scaled, scaledCount), scaledCount,
                                Required(preScaled, preScaledCount), preScaledCount, input);
  });
}
VUXO_TWIN(VuxScaleCreateTable, 8)

void VuxScaleCreateReciprocal(uint32_t input, uint32_t handle, uint32_t objId, int32_t* scale) {
  AddScale(handle, objId, scale, [&](vuxObj& obj) { return obj.ScaleCreateReciprocal(input); });
}
VUXO_TWIN(VuxScaleCreateReciprocal, 4)

void VuxScaleCreateThermocouple(uint32_t type, int32_t direction, uint32_t input, uint32_t handle,
                                uint32_t objId, int32_t* scale) {
  AddScale(handle, objId, scale,
           [&](vuxObj& obj) { return obj.ScaleCreateThermocouple(type, direction, input); });
}
VUXO_TWIN(VuxScaleCreateThermocouple, 6)

void VuxScaleCreateRTD(int32_t configuration, uint32_t input, uint32_t handle, uint32_t objId,
                       int32_t* scale, double current, double r0, double a, double b, double c,
                       double leadResistance) {
  AddScale(handle, objId, scale, [&](vuxObj& obj) {
    return obj.ScaleCreateRTD(configuration, input, current, r0, a, b, c, leadResistance);
  });
}
VUXO_TWIN(VuxScaleCreateRTD, 11)

void VuxScaleCreateThermistor(int32_t configuration, uint32_t excitationType, uint32_t input,
                              uint32_t handle, uint32_t objId, int32_t* scale, double excitation,
                              double r1, double leadResistance, double a, double b, double c,
                              double temperatureOffset) {
  AddScale(handle, objId, scale, [&](vuxObj& obj) {
    return obj.ScaleCreateThermistor(configuration, excitationType, input, excitation, r1,
                                     leadResistance, a, b, c, temperatureOffset);
  });
}
VUXO_TWIN(VuxScaleCreateThermistor, 13)

void VuxScaleCreateStrain(uint32_t configuration, uint32_t input, uint32_t handle, uint32_t objId,
                          int32_t* scale, double poissonRatio, double gageResistance,
                          double leadResistance, double initialVoltage, double gageFactor,
                          double gainAdjustment, double excitation) {
  AddScale(handle, objId, scale, [&](vuxObj& obj) {
    return obj.ScaleCreateStrain(configuration, input, poissonRatio, gageResistance, leadResistance,
                                 initialVoltage, gageFactor, gainAdjustment, excitation);
  });
}
VUXO_TWIN(VuxScaleCreateStrain, 12)
