// The leaves that read numbers out of a raw buffer.
#include <type_traits>

#include "includes/qyweba/scalers/arithmetic.h"
#include "includes/qyweba/scalers/scaler_factory.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

using vuxo::ByteOrder;

// A two's-complement integer of three bytes.
struct tDataTypeI24 {
  // In the order of the file. An array of bytes needs no padding, so sizeof is 3, which the stride
  // test in Convert and RawElementSize rely on.
  uint8_t bytes[3];
};

template <typename T>
auto LoadElement(const uint8_t* bytes, ByteOrder order) {
  if constexpr (std::is_same_v<T, tDataTypeI24>) {
    // The index of the most significant byte. The least significant one is at the other end, at 2
    // - high.
    const int high = order == ByteOrder::kBig ? 0 : 2;
    // Only the high byte is signed, which extends the sign: FE FF FF in little-endian order is
    // -65536 + 65280 + 254 = -2. Multiplying avoids a left shift of a negative number.
    return int32_t{static_cast<int8_t>(bytes[high]) * 0x10000 + bytes[1] * 0x100 + bytes[2 - high]};
  } else {
    return vuxo::Load<T>(bytes, order);
  }
}

template <typename T>
class tInputFormatChangingScaler final : public iScaler {
 public:
  tInputFormatChangingScaler(uint32_t channelIndex, uint32_t byteOffset)
      : iScaler(kFormats, 1), m_channelIndex(channelIndex), m_byteOffset(byteOffset) {}

 private:
  static constexpr bool kIsFloating = std::is_floating_point_v<T>;
  // Every type gives doubles, integers also give 64 raw bits, and elements of up to four bytes
  // give both 32-bit formats. So a float offers no raw bits, and an int64_t no 32-bit values.
  static constexpr tFormats kFormats =
      kDoubles | (kIsFloating ? 0 : kRaw64) | (sizeof(T) > 4 ? 0 : kSigned | kUnsigned);

  void Produce(const tRequest& request) override {
    switch (request.format) {
      case kScaledDataFormatF64:
        return Convert(request, [](auto x) { return static_cast<double>(x); });
      case kScaledDataFormatI32:
      case kScaledDataFormatU32:
        return ConvertTo32Bits(request);
      case kScaledDataFormatRaw64:
        if constexpr (!kIsFloating) {
          // Narrower signed types are sign-extended. A uint64_t keeps its bits, though they now
          // read as signed.
          return Convert(request, [](auto x) { return static_cast<int64_t>(x); });
        }
        // Reached only by floating-point types, which have no raw form and are refused below.
        [[fallthrough]];
      default:
        return request.Refuse();
    }
  }

  void ConvertTo32Bits(const tRequest& request) const {
    const bool isSigned = request.format == kScaledDataFormatI32;
    if constexpr (std::is_same_v<T, uint64_t>) {
      // Refused with a status of its own, whereas an int64_t goes on to the last branch and keeps
      // its low 32 bits.
      request.Refuse(kStatusElementTooWide);
    } else if constexpr (kIsFloating) {
      // Saturates: 3e9 becomes 2147483647 as signed and stays 3000000000 as unsigned.
      isSigned ? Convert(request, TruncateToI32) : Convert(request, TruncateToU32);
    } else {
      // Only a 24-bit element loses its sign when it is read as unsigned.
      const uint32_t bits = std::is_same_v<T, tDataTypeI24> && !isSigned ? 0xFFFFFF : 0xFFFFFFFF;
      Convert(request, [bits](auto x) { return static_cast<uint32_t>(x) & bits; });
    }
  }

  template <typename Conversion>
  void Convert(const tRequest& request, Conversion convert) const {
    const size_t stride = request.raw.buffers[m_channelIndex].stride;
    const ByteOrder order = request.raw.order;
    // With a stride of 8, an offset of 2 and a first sample of 100, this is byte 802 of the
    // buffer.
    const uint8_t* const first =
        request.raw.buffers[m_channelIndex].bytes + request.raw.first * stride + m_byteOffset;
    // Holds only when the elements lie back to back in the byte order of this machine.
    if (stride == sizeof(T) && order == vuxo::kHostOrder) {
      // With both known in advance, the compiler converts several elements at a time.
      request.Deliver([=](size_t i) {
        return convert(LoadElement<T>(first + i * sizeof(T), vuxo::kHostOrder));
      });
    } else {
      request.Deliver([=](size_t i) { return convert(LoadElement<T>(first + i * stride, order)); });
    }
  }

  const uint32_t m_channelIndex;
  const uint32_t m_byteOffset;
};

// What `use` makes of an element of the type, or an empty result when there is no such type.
template <typename Use>
auto WithElementOf(uint32_t rawDataType, Use use) -> decltype(use(uint8_t())) {
  // clang-format off
  switch (rawDataType) {
    // The argument carries only a type; its value is 0. `use` must return the same type for every
    // element, since the call with uint8_t sets the return type.
    case kRawU8: return use(uint8_t());
    case kRawI8: return use(int8_t());
    case kRawU16: return use(uint16_t());
    case kRawI16: return use(int16_t());
    case kRawU32: return use(uint32_t());
    case kRawI32: return use(int32_t());
    case kRawU64: return use(uint64_t());
    case kRawI64: return use(int64_t());
    case kRawFloat: return use(float());
    case kRawDouble: return use(double());
    case kRawI24: return use(tDataTypeI24());
    // Gives a size of 0 from RawElementSize and a null pointer from the factory function, so an
    // unknown type is reported without an exception.
    default: return {};
  }
  // clang-format on
}

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

uint32_t RawElementSize(uint32_t rawDataType) {
  return WithElementOf(rawDataType, [](auto element) { return uint32_t{sizeof element}; });
}

tScalerPtr tScalerFactory::createInputFormatChangingScaler(uint32_t rawDataType,
                                                           uint32_t channelIndex,
                                                           uint32_t byteOffset) {
  // The return type is spelled out because each element type makes a different class, and the
  // branches of WithElementOf need a common one.
  return WithElementOf(rawDataType, [&](auto element) -> tScalerPtr {
    return std::make_unique<tInputFormatChangingScaler<decltype(element)>>(channelIndex,
                                                                           byteOffset);
  });
}

}  // namespace nQYZORQ100
