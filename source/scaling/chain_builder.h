// Follows the input sources of an object's scales down to the raw data.
#pragma once

#include <cstdint>
#include <vector>

#include "includes/qyweba/scalers/scaler.h"
#include "source/format/pelko_idx.h"
#include "source/format/prop_list.h"
#include "source/scaling/pelko_leaf.h"

namespace vuxo {

// A scale that feeds several others is built once for each of them, so a few dozen scales can
// describe a chain of any size. Beyond the limits here it raises vuxErrBadScaleProperty.
class ChainBuilder {
 public:
  static constexpr uint32_t kMaxDepth = 64;  // scales between the result and a leaf
  static constexpr uint32_t kMaxScalers = 4096;

  // `layout` is that of the channel's last index, or null.
  ChainBuilder(const vuxPropList& props, vuxDataType rawType, const vuxPelkoIdx* layout);

  // The scaler of the last scale.
  nQYZORQ100::tScalerPtr Build();

  // The leaves of that scaler that read by a record of the layout.
  const std::vector<PelkoLeaf*>& pelkoLeaves() const { return m_pelkoLeaves; }

 private:
  class Source;

  nQYZORQ100::tScalerPtr BuildScaler(uint32_t scale, uint32_t depth);
  nQYZORQ100::tScalerPtr CreateRawScaler() const;
  nQYZORQ100::tScalerPtr CreatePelkoScaler(uint32_t scale);
  void CountReads(uint64_t count);

  const vuxPropList& m_props;
  const vuxDataType m_rawType;
  const vuxPelkoIdx* const m_layout;
  std::vector<PelkoLeaf*> m_pelkoLeaves;
  uint32_t m_scalers = 0;
  uint64_t m_readsLeft;
};

}  // namespace vuxo
