// The shape of a scaler with one input: the input fills the block, and the scaler's formula then
// replaces each value. Only doubles are transformed; any other format passes through unchanged.
#pragma once

#include <utility>

#include "includes/qyweba/scalers/scaler.h"

namespace nQYZORQ100 {

// The doubles that an input has delivered.
struct tDoubles {
  tValueBlock& values;
  uint32_t count;
  tStatus2& status;
};

template <typename Formula>
void TransformInPlace(const tDoubles& block, Formula formula) {
  tValueBlock& values = block.values;
  values.Fill(block.count, [&values, formula](size_t i) { return formula(values.Get<double>(i)); });
}

class tSingleInputScaler : public iScaler {
 protected:
  // Decides which formats the scaler supports.
  enum tKind {
    kGeneral,  // those of its input
    kCounter,  // doubles and unsigned counts
    kSensor    // doubles and 32-bit integers; no other format passes through
  };

  tSingleInputScaler(tKind kind, tScalerPtr input);

 private:
  static tFormats FormatsOf(tKind kind, const iScaler& input);

  void Produce(const tRequest& request) final;
  virtual void Transform(const tDoubles& block) = 0;

  const tKind m_kind;
  const tScalerPtr m_input;
};

}  // namespace nQYZORQ100
