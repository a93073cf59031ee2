#pragma once

#include <cstdint>

#include "includes/qyweba/scalers/scaler.h"
#include "source/format/pelko_idx.h"

namespace vuxo {

// The leaf of a scale that a record of a Pelko index stands for. The record may change from one
// segment to the next, while the chain above the leaf stays.
class PelkoLeaf final : public nQYZORQ100::iScaler {
 public:
  // Supports the formats that the scale's record in `layout` gives. Raises what Bind raises.
  PelkoLeaf(uint32_t scale, const vuxPelkoIdx& layout);

  // From now on reads samples of this layout. Raises vuxErrInternal when it has no record for the
  // scale, vuxErrScalerNotBuilt for an unknown element type, and vuxErrDamaged when the record
  // points outside the samples.
  void Bind(const vuxPelkoIdx& layout);

  // The raw buffer that it reads.
  uint32_t rawBuffer() const { return m_reader.rawBuffer; }

 private:
  struct Reader {
    nQYZORQ100::tScalerPtr scaler;
    uint32_t rawBuffer;
  };

  static Reader CreateReader(const vuxPelkoIdx& layout, uint32_t scale);
  static Reader CreatePelkoFormatChangingScaler(const vuxPelkoFCIdx& layout, uint32_t scale);
  static Reader CreatePelkoDigitalLineScaler(const vuxPelkoDLIdx& layout, uint32_t scale);

  PelkoLeaf(uint32_t scale, Reader reader);

  void Produce(const tRequest& request) override;

  const uint32_t m_scale;
  Reader m_reader;
};

}  // namespace vuxo
