// Runs a chain of scalers over raw samples.
#pragma once

#include <cstdint>

#include "includes/qyweba/scalers/scaler.h"

namespace nQYZORQ100 {

// Lines if the chain supports them, else doubles, else no format.
iScaler::tScaledDataFormat chooseScaledDataFormat(const iScaler& scaler);

// The bytes of one value in the format.
uint32_t getScaledDataWidth(iScaler::tScaledDataFormat format);

// Writes the values of any number of samples back to back, in the chosen format. The destination
// needs no alignment. After a failure, which is left in the status, nothing more is written.
// Each step reads its samples before it writes their values.
void scaleRawData(void* destination, const tRawSamples& raw, iScaler& scaler, tStatus2& status);

}  // namespace nQYZORQ100
