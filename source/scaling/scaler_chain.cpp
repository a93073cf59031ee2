/*
 * Builds a channel's tree of scalers once and then runs raw samples through its root. For Pelko
 * data, Bind hands the layout to the leaves inside that tree before samples of that layout are
 * scaled.
 */
#include "source/scaling/scaler_chain.h"

#include "includes/qyweba/scalers/read_driver.h"
#include "source/foundation/errors.h"
#include "source/scaling/chain_builder.h"

namespace vuxo {

ScalerChain::ScalerChain(const vuxPropList& props, const vuxIdx* idx)
    : m_rawType(idx ? idx->type() : vuxTypeVoid) {
  ChainBuilder builder(props, m_rawType, idx ? idx->pelko() : nullptr);
  m_root = builder.Build();
  m_pelkoLeaves = builder.pelkoLeaves();
}

vuxDataType ScalerChain::scaledType() const {
  // The root scaler is the last step, so its format alone decides what the whole chain delivers.
  const bool isLine = m_root->supportsFormat(nQYZORQ100::iScaler::kScaledDataFormatLines);
  return isLine ? vuxTypeU8 : vuxTypeDouble;
}

std::set<uint32_t> ScalerChain::Bind(const vuxPelkoIdx& layout) {
  std::set<uint32_t> rawBuffers;
  for (PelkoLeaf* leaf : m_pelkoLeaves) {
    leaf->Bind(layout);
    // Leaves that share a raw buffer name it once: buffers 2, 0 and 2 give {0, 2}.
    rawBuffers.insert(leaf->rawBuffer());
  }
  return rawBuffers;
}

void ScalerChain::ScaleRawValues(void* destination, const nQYZORQ100::tRawSamples& raw) {
  nQYHUTL100::tStatus2 status;
  nQYZORQ100::scaleRawData(destination, raw, *m_root, status);
  if (status.failed()) ThrowVuxError(vuxErrNotSupported);
}

}  // namespace vuxo
