// A chain of scalers is a tree. Its leaves read raw samples, and every other scaler computes its
// values from those of its inputs, which it owns.
#pragma once

#include <cstdint>
#include <memory>

#include "includes/qyweba/scalers/status.h"
#include "includes/qyweba/scalers/value_block.h"

namespace nQYZORQ100 {

class iScaler {
 public:
  enum tScaledDataFormat : uint32_t {
    kScaledDataFormatNone = 0,
    kScaledDataFormatF64 = 2,
    kScaledDataFormatI32 = 6,
    kScaledDataFormatU32 = 7,
    kScaledDataFormatRaw64 = 14,  // an integer, widened to 64 bits
    kScaledDataFormatLines = 18   // one byte, 0 or 1
  };

  // A set of formats, one bit for each.
  using tFormats = uint32_t;
  static constexpr tFormats kDoubles = 1u << kScaledDataFormatF64;
  static constexpr tFormats kSigned = 1u << kScaledDataFormatI32;
  static constexpr tFormats kUnsigned = 1u << kScaledDataFormatU32;
  static constexpr tFormats kRaw64 = 1u << kScaledDataFormatRaw64;
  static constexpr tFormats kLines = 1u << kScaledDataFormatLines;
  static constexpr tFormats kCounterFormats = kDoubles | kUnsigned;

  iScaler(const iScaler&) = delete;
  iScaler& operator=(const iScaler&) = delete;
  virtual ~iScaler() = default;

  tFormats formats() const { return m_formats; }
  bool supportsFormat(tScaledDataFormat format) const { return (m_formats >> format) & 1; }

  // How many blocks `scale` works in. It grows with the depth of the chain, not with its size.
  uint32_t blocksNeeded() const { return m_blocksNeeded; }

  // Either puts the values of at most kCopyBufferSizeInSamples samples into `blocks[0]`, or leaves
  // the status failed. The blocks behind it are scratch space. Does nothing after a failure.
  void scale(const tRawSamples& raw, tScaledDataFormat format, tValueBlock* blocks,
             tStatus2& status) {
    if (!status.failed()) Produce({raw, format, blocks, status});
  }

 protected:
  // The arguments of one call of `scale`.
  struct tRequest {
    const tRawSamples& raw;
    tScaledDataFormat format;
    tValueBlock* blocks;
    tStatus2& status;

    template <typename ValueAt>
    void Deliver(ValueAt valueAt) const {
      blocks->Fill(raw.count, valueAt);
    }
    void Refuse(int32_t code = kStatusFormatNotProduced) const { status.Fail(code); }
  };

  iScaler(tFormats formats, uint32_t blocksNeeded)
      : m_formats(formats), m_blocksNeeded(blocksNeeded) {}

 private:
  virtual void Produce(const tRequest& request) = 0;

  const tFormats m_formats;
  const uint32_t m_blocksNeeded;
};

using tScalerPtr = std::unique_ptr<iScaler>;

}  // namespace nQYZORQ100

// The scalers themselves live here.
namespace nVUXO_15_2::nQYWEBA100 {
using namespace nQYZORQ100;
}
