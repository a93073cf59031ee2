/*
 * Reads the raw values of one scale by the record that the current Pelko layout has for it. The
 * constructor and Bind both go through CreateReader, which picks the kind of layout, finds the
 * record, checks that it lies within a sample and returns a scaler with its buffer number. Produce
 * then forwards requests to that scaler. The base class receives formats and blocks once, at
 * construction, and Bind replaces the reader alone.
 */
#include "source/scaling/pelko_leaf.h"

#include <utility>
#include <vector>

#include "includes/qyweba/scalers/scaler_factory.h"
#include "source/foundation/errors.h"

namespace vuxo {
namespace {

using nQYZORQ100::tScalerFactory;

template <typename Record>
const Record& FindRecord(const std::vector<Record>& records, uint32_t scale) {
  // Where several records name the same scale, the first one counts.
  for (const Record& record : records) {
    if (record.scale == scale) return record;
  }
  ThrowVuxError(vuxErrInternal);
}

template <typename Record>
void CheckWithinSample(const Record& record, uint64_t size, const std::vector<uint32_t>& widths) {
  // The buffer number is tested first, because it indexes `widths` next. In a sample of 8 bytes, 4
  // bytes at offset 4 end at 8 and pass, while at offset 6 they end at 10 and raise.
  if (record.rawBuffer >= widths.size() || record.byteOffset + size > widths[record.rawBuffer]) {
    ThrowVuxError(vuxErrDamaged);
  }
}

}  // namespace

PelkoLeaf::Reader PelkoLeaf::CreatePelkoFormatChangingScaler(const vuxPelkoFCIdx& layout,
                                                             uint32_t scale) {
  const vuxFCScaler& record = FindRecord(layout.scalers(), scale);
  const uint32_t size = nQYZORQ100::RawElementSize(record.elementType);
  // This has to precede the range check, which a size of 0 could pass.
  if (size == 0) ThrowVuxError(vuxErrScalerNotBuilt);
  CheckWithinSample(record, size, layout.widths());
  return {tScalerFactory::createInputFormatChangingScaler(record.elementType, record.rawBuffer,
                                                          record.byteOffset),
          record.rawBuffer};
}

PelkoLeaf::Reader PelkoLeaf::CreatePelkoDigitalLineScaler(const vuxPelkoDLIdx& layout,
                                                          uint32_t scale) {
  const vuxDLScaler& record = FindRecord(layout.scalers(), scale);
  CheckWithinSample(record, record.line / 8 + 1, layout.widths());
  return {tScalerFactory::createInputDigitalLineScaler(record.rawBuffer, record.byteOffset,
                                                       record.line, record.invert != 0),
          record.rawBuffer};
}

PelkoLeaf::Reader PelkoLeaf::CreateReader(const vuxPelkoIdx& layout, uint32_t scale) {
  const vuxPelkoDLIdx* lines = layout.AsDigitalLine();
  return lines ? CreatePelkoDigitalLineScaler(*lines, scale)
               : CreatePelkoFormatChangingScaler(*layout.AsFormatChanging(), scale);
}

PelkoLeaf::PelkoLeaf(uint32_t scale, const vuxPelkoIdx& layout)
    : PelkoLeaf(scale, CreateReader(layout, scale)) {}

// The base is initialized before the members, so it still sees the reader's scaler; the move comes
// after that.
PelkoLeaf::PelkoLeaf(uint32_t scale, Reader reader)
    : iScaler(reader.scaler->formats(), reader.scaler->blocksNeeded()),
      m_scale(scale),
      m_reader(std::move(reader)) {}

// The new reader is complete before it is assigned, so after a raise the leaf still has its former
// one.
void PelkoLeaf::Bind(const vuxPelkoIdx& layout) { m_reader = CreateReader(layout, m_scale); }

void PelkoLeaf::Produce(const tRequest& request) {
  m_reader.scaler->scale(request.raw, request.format, request.blocks, request.status);
}

}  // namespace vuxo
