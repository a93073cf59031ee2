#pragma once

#include <cstdint>

#include "source/format/prop_list.h"

namespace vuxo {

// Corrects the properties that describe a channel as a waveform, when it keeps `keptCnt` values
// and loses the `droppedCnt` before them. A property of an unusual type is left alone.
void AdjustWaveformProps(vuxPropList& props, uint64_t droppedCnt, uint64_t keptCnt);

}  // namespace vuxo
