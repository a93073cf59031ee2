/*
 * Copies runs of values between strided places, reversing bytes where the shape asks for it.
 * CopyStridedValues picks the part size at run time and hands over to templates, so that the inner
 * loops work with constant sizes. Whatever is not to be reversed ends up in CopyUntouched.
 */
#include "source/foundation/byte_order.h"

namespace vuxo {
namespace {

// The values of one call. Passed by value, so that the compiler knows that no store changes it.
struct Run {
  uint8_t* to;
  size_t toStride;
  const uint8_t* from;
  size_t fromStride;
  size_t count;

  bool isContiguous(size_t size) const { return toStride == size && fromStride == size; }

  template <typename CopyOne>
  void ForEach(CopyOne copyOne) const {
    for (size_t i = 0; i < count; ++i) copyOne(to + i * toStride, from + i * fromStride);
  }
};

template <size_t Size>
void CopyEach(Run run) {
  run.ForEach([](uint8_t* to, const uint8_t* from) { std::memmove(to, from, Size); });
}

void CopyUntouched(Run run, size_t size) {
  // With this case gone, a contiguous run cannot have the same source and destination, as memcpy
  // requires. The strided copies use memmove, since equal pointers with different strides still
  // get there.
  if (run.to == run.from && run.toStride == run.fromStride) return;
  if (run.isContiguous(size)) {
    std::memcpy(run.to, run.from, run.count * size);
    return;
  }
  switch (size) {
    case 1:
      return CopyEach<1>(run);
    case 2:
      return CopyEach<2>(run);
    case 4:
      return CopyEach<4>(run);
    case 8:
      return CopyEach<8>(run);
    case 16:
      return CopyEach<16>(run);
    default:
      run.ForEach([size](uint8_t* to, const uint8_t* from) { std::memmove(to, from, size); });
  }
}

template <size_t PartSize>
void ReverseParts(Run run, size_t size) {
  // CopyReversed loads a whole part before it stores it, which makes reversing in place work.
  const auto reverse = [](uint8_t* to, const uint8_t* from) { CopyReversed<PartSize>(to, from); };
  if (size % PartSize != 0) {
    CopyUntouched(run, size);
  } else if (run.isContiguous(size)) {
    // With constant strides the compiler can use vector instructions.
    Run{run.to, PartSize, run.from, PartSize, run.count * (size / PartSize)}.ForEach(reverse);
  } else if (size == PartSize) {
    run.ForEach(reverse);
  } else {
    // Parts are reversed where they stand: a value of 8 bytes with parts of 4 has bytes 0 to 3 and
    // 4 to 7 reversed separately, so its components keep their order.
    run.ForEach([&](uint8_t* to, const uint8_t* from) {
      for (size_t at = 0; at < size; at += PartSize) reverse(to + at, from + at);
    });
  }
}

}  // namespace

void CopyStridedValues(void* to, size_t toStride, const void* from, size_t fromStride, size_t count,
                       ValueShape shape) {
  // Returns before any pointer is used, because both may be null when the count is 0.
  if (count == 0 || shape.size == 0) return;
  const Run run{static_cast<uint8_t*>(to), toStride, static_cast<const uint8_t*>(from), fromStride,
                count};
  switch (shape.partSize) {
    case 2:
      return ReverseParts<2>(run, shape.size);
    case 4:
      return ReverseParts<4>(run, shape.size);
    case 8:
      return ReverseParts<8>(run, shape.size);
    case 16:
      return ReverseParts<16>(run, shape.size);
    default:
      return CopyUntouched(run, shape.size);
  }
}

}  // namespace vuxo
