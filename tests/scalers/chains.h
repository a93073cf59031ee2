// Running small chains over values in memory.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "includes/qyweba/scalers/read_driver.h"
#include "includes/qyweba/scalers/scaler_factory.h"

namespace vuxo::test {

using namespace nQYZORQ100;
using Factory = tScalerFactory;
using Doubles = std::vector<double>;

// By default the leaf reads a double at offset 0 of the first raw buffer.
inline tScalerPtr Leaf(uint32_t rawDataType = kRawDouble, uint32_t buffer = 0) {
  return Factory::createInputFormatChangingScaler(rawDataType, buffer, 0);
}

// The result points into the vector, which must outlive it, and holds the width of a sample but
// not their number.
template <typename T>
tRawBuffer BufferOf(const std::vector<T>& samples) {
  return {reinterpret_cast<const uint8_t*>(samples.data()), sizeof(T)};
}

// The doubles that the chain makes of one vector for each raw buffer.
template <typename First = double, typename... Rest>
Doubles Scaled(const tScalerPtr& scaler, const std::vector<First>& first,
               const std::vector<Rest>&... rest) {
  // The number of samples comes from the first vector alone, so the others must be at least as
  // long.
  const tRawBuffer buffers[] = {BufferOf(first), BufferOf(rest)...};
  Doubles values(first.size());
  tStatus2 status;
  scaleRawData(values.data(), {buffers, kHostOrder, 0, static_cast<uint32_t>(first.size())},
               *scaler, status);
  EXPECT_EQ(status.code(), 0);
  return values;
}

// What a parent gets when it asks for one sample of one raw buffer in a format.
struct Answer {
  int32_t code;
  int64_t value;  // 0 after a failure
};
inline bool operator==(Answer a, Answer b) { return a.code == b.code && a.value == b.value; }

// The sample may be an array, whose elements leaves then reach by their byte offsets. The chain
// says how many blocks it needs, and its answer is the first value of the first block.
template <typename T>
Answer Ask(const tScalerPtr& scaler, iScaler::tScaledDataFormat format, T sample,
           ByteOrder order = kHostOrder) {
  const tRawBuffer buffer{reinterpret_cast<const uint8_t*>(&sample), sizeof sample};
  std::vector<tValueBlock> blocks(scaler->blocksNeeded());
  tStatus2 status;
  scaler->scale({&buffer, order, 0, 1}, format, blocks.data(), status);
  if (status.failed()) return {status.code(), 0};
  // The format decides which type the block holds. Doubles are cut to whole numbers here, so -1.5
  // is answered as -1, and U32 values are widened without a sign.
  switch (format) {
    case iScaler::kScaledDataFormatF64:
      return {0, static_cast<int64_t>(blocks[0].Get<double>(0))};
    case iScaler::kScaledDataFormatI32:
      return {0, blocks[0].Get<int32_t>(0)};
    case iScaler::kScaledDataFormatU32:
      return {0, blocks[0].Get<uint32_t>(0)};
    case iScaler::kScaledDataFormatLines:
      return {0, blocks[0].Get<uint8_t>(0)};
    default:
      return {0, blocks[0].Get<int64_t>(0)};
  }
}

// Unlike plain comparison, this lets an expected NaN match a NaN.
inline auto Near(const Doubles& expected, double tolerance = 1e-12) {
  return testing::Pointwise(testing::NanSensitiveDoubleNear(tolerance), expected);
}

}  // namespace vuxo::test
