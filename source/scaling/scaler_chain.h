// The chain of scalers that turns one channel's raw values into scaled ones.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "includes/qyweba/scalers/scaler.h"
#include "source/format/idx.h"
#include "source/format/prop_list.h"
#include "source/scaling/pelko_leaf.h"

namespace vuxo {

class ScalerChain {
 public:
  // The chain that ends in the last of the scales in `props`, of which there must be one. `idx` is
  // the channel's last raw-data index, or null. The chain keeps a hold on neither.
  ScalerChain(const vuxPropList& props, const vuxIdx* idx);

  // What the chain reads, and what it delivers: vuxTypeU8 for a digital line, else vuxTypeDouble.
  vuxDataType rawType() const { return m_rawType; }
  vuxDataType scaledType() const;

  // Prepares for Pelko samples of this layout and returns the raw buffers that it will read. After
  // a failure the chain must be bound again.
  std::set<uint32_t> Bind(const vuxPelkoIdx& layout);

  // Writes `raw.count` values of the scaled type. Raises vuxErrNotSupported when a scaler fails.
  void ScaleRawValues(void* destination, const nQYZORQ100::tRawSamples& raw);

 private:
  vuxDataType m_rawType;
  std::vector<PelkoLeaf*> m_pelkoLeaves;  // owned by the root
  nQYZORQ100::tScalerPtr m_root;
};

}  // namespace vuxo
