// The types of scale, and how each turns its keys into a scaler.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "includes/qyweba/scalers/scaler.h"
#include "source/scaling/scale_reader.h"

namespace vuxo {

// A scale whose scaler is being built: its keys, and the scalers that feed it.
class ScaleSource : public ScaleReader {
 public:
  using ScaleReader::ScaleReader;

  double GetDouble(std::string_view key) { return GetScaleProp<double>(key); }
  uint32_t GetU32(std::string_view key) { return GetScaleProp<uint32_t>(key); }
  int32_t GetI32(std::string_view key) { return GetScaleProp<int32_t>(key); }

  // Build the scalers that the keys name as input sources, in order. A scale reads all its other
  // keys first, so that its own faults are reported before those of its inputs.
  nQYZORQ100::tScalerPtr Input(std::string_view key) { return BuildInput(GetInputSource(key)); }
  template <typename... Keys>
  std::array<nQYZORQ100::tScalerPtr, sizeof...(Keys)> Inputs(Keys... keys) {
    const uint32_t sources[] = {GetInputSource(keys)...};
    std::array<nQYZORQ100::tScalerPtr, sizeof...(Keys)> inputs;
    for (size_t i = 0; i < inputs.size(); ++i) inputs[i] = BuildInput(sources[i]);
    return inputs;
  }

  // Whether the channel holds Pelko raw data.
  virtual bool isPelko() const = 0;

 protected:
  ~ScaleSource() = default;

 private:
  uint32_t GetInputSource(std::string_view key);
  virtual nQYZORQ100::tScalerPtr BuildInput(uint32_t source) = 0;
};

// Raises vuxErrUnknownScaleType, and whatever the keys, the inputs or the factory raise. Null when
// the factory has no scaler for the scale's data types.
nQYZORQ100::tScalerPtr BuildScalerOfType(std::string_view type, ScaleSource& scale);

}  // namespace vuxo
