// The leaf that picks one bit out of each sample of a raw buffer.
#include "includes/qyweba/scalers/scaler_factory.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// Has no input scaler: it reads the raw buffer itself and delivers one byte, 0 or 1, for each
// sample.
class tInputDigitalLineScaler final : public iScaler {
 public:
  tInputDigitalLineScaler(uint32_t channelIndex, uint32_t byteOffset, uint32_t line, bool invert)
      : iScaler(kLines, 1),
        m_channelIndex(channelIndex),
        m_byte(byteOffset + line / 8),
        m_bit(line % 8),
        m_invert(invert) {}

 private:
  void Produce(const tRequest& request) override {
    if (!supportsFormat(request.format)) return request.Refuse();
    const tRawBuffer buffer = request.raw.buffers[m_channelIndex];
    // Points at the wanted byte of the first requested sample, so that the loop only adds strides.
    const uint8_t* const first = buffer.bytes + request.raw.first * buffer.stride + m_byte;
    request.Deliver([=](size_t i) -> uint8_t {
      const bool isSet = (first[i * buffer.stride] >> m_bit) & 1;
      // Flips the bit when `m_invert` is set.
      return isSet != m_invert;
    });
  }

  const uint32_t m_channelIndex;
  const uint32_t m_byte;
  const uint32_t m_bit;
  const bool m_invert;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputDigitalLineScaler(uint32_t channelIndex, uint32_t byteOffset,
                                                        uint32_t lineNumber, bool invert) {
  return std::make_unique<tInputDigitalLineScaler>(channelIndex, byteOffset, lineNumber, invert);
}

}  // namespace nQYZORQ100
