/*
 * Runs the input first and then, for doubles, the derived class's Transform on the same block,
 * which is why the scaler needs no more blocks than its input.
 */
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nQYZORQ100 {

tSingleInputScaler::tSingleInputScaler(tKind kind, tScalerPtr input)
    : iScaler(FormatsOf(kind, *input), input->blocksNeeded()),
      m_kind(kind),
      m_input(std::move(input)) {}

iScaler::tFormats tSingleInputScaler::FormatsOf(tKind kind, const iScaler& input) {
  if (kind == kGeneral) return input.formats();
  if (kind == kCounter) return kCounterFormats;
  return kDoubles | kSigned | kUnsigned;
}

void tSingleInputScaler::Produce(const tRequest& request) {
  // The input runs before the format check, so its own failure code wins over the sensor's.
  m_input->scale(request.raw, request.format, request.blocks, request.status);
  if (request.status.failed()) return;
  if (request.format == kScaledDataFormatF64) {
    Transform({*request.blocks, request.raw.count, request.status});
  } else if (m_kind == kSensor && !supportsFormat(request.format)) {
    request.Refuse(kStatusSensorFormatNotProduced);
  }
}

}  // namespace nQYZORQ100
