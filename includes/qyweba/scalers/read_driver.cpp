/*
 * Scales a run of samples in steps of at most kCopyBufferSizeInSamples, the limit of one call of
 * `scale`. One format is chosen for the whole run, and its width sets the spacing of the values in
 * the destination. The blocks are allocated once and reused by each step. A failed step returns
 * before its copy, so the values of earlier steps stay in the destination.
 */
#include "includes/qyweba/scalers/read_driver.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace nQYZORQ100 {

iScaler::tScaledDataFormat chooseScaledDataFormat(const iScaler& scaler) {
  for (const auto format : {iScaler::kScaledDataFormatLines, iScaler::kScaledDataFormatF64}) {
    if (scaler.supportsFormat(format)) return format;
  }
  return iScaler::kScaledDataFormatNone;
}

uint32_t getScaledDataWidth(iScaler::tScaledDataFormat format) {
  switch (format) {
    case iScaler::kScaledDataFormatF64:
    case iScaler::kScaledDataFormatRaw64:
      return 8;
    case iScaler::kScaledDataFormatI32:
    case iScaler::kScaledDataFormatU32:
      return 4;
    case iScaler::kScaledDataFormatLines:
      return 1;
    case iScaler::kScaledDataFormatNone:
      break;
  }
  return 0;
}

void scaleRawData(void* destination, const tRawSamples& raw, iScaler& scaler, tStatus2& status) {
  const iScaler::tScaledDataFormat format = chooseScaledDataFormat(scaler);
  const size_t width = getScaledDataWidth(format);
  // A deep chain needs more blocks than the stack of a controller's task has room for.
  const std::unique_ptr<tValueBlock[]> blocks(new tValueBlock[scaler.blocksNeeded()]);

  tRawSamples step = raw;
  // With a limit of 1000, a count of 2500 would take steps of 1000, 1000 and 500. A count of 0
  // scales nothing.
  for (uint32_t done = 0; done < raw.count; done += step.count) {
    step.first = raw.first + done;
    step.count = std::min(raw.count - done, kCopyBufferSizeInSamples);
    scaler.scale(step, format, blocks.get(), status);
    if (status.failed()) return;
    std::memcpy(static_cast<uint8_t*>(destination) + done * width, blocks[0].data(),
                step.count * width);
  }
}

}  // namespace nQYZORQ100
