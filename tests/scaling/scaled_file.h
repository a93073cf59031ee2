// Files with hand-made scales, and reading them as an application does.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interface/vuxo.h"
#include "tests/scaling/scale_props.h"
#include "tests/support/test_file.h"

namespace vuxo::test {

// A file of one channel of 16-bit values with these properties.
inline std::string PlainFile(const FileBytes::Pieces& props, const std::vector<int16_t>& values) {
  const FileBytes b = kLittleEndian;
  return b.Segment({b.Entry(kChannel, b.Idx(vuxTypeI16, values.size()), props)}, b.Values(values));
}
inline std::string ScaledPlainFile(const Scales& scales, const std::vector<int16_t>& values) {
  return PlainFile(ScaleProps(kLittleEndian, scales), values);
}

// Memory for values at an odd address, which notices a write beyond those that it is asked for.
template <typename T>
class Destination {
 public:
  explicit Destination(size_t count) : m_bytes(1 + count * sizeof(T) + 64, kUntouched) {}

  void* data() { return &m_bytes[1]; }

  std::vector<T> Take(size_t count) const {
    const uint8_t* const first = &m_bytes[1];
    const uint8_t* const end = m_bytes.data() + m_bytes.size();
    EXPECT_TRUE(
        std::all_of(first + count * sizeof(T), end, [](uint8_t b) { return b == kUntouched; }));
    std::vector<T> values(count);
    if (count != 0) std::memcpy(values.data(), first, count * sizeof(T));
    return values;
  }

 private:
  static constexpr uint8_t kUntouched = 0xEE;
  std::vector<uint8_t> m_bytes;
};

// A file of these bytes whose objects stay in the buffer, so that ids and chains last between
// reads.
class ScaledFile {
 public:
  explicit ScaledFile(const std::string& bytes, uint32_t mode = vuxOpenModeRead,
                      uint32_t readFlags = 0)
      : m_file(Written(m_dir / "scaled.vuxo", bytes), mode, vuxOpenFlagIndexIfExists) {
    Refresh(readFlags);
  }

  uint32_t handle() const { return m_file.handle(); }
  std::string path() const { return m_file.path(); }

  void Refresh(uint32_t readFlags = 0) const {
    uint32_t status = 0;
    VuxFileBufRead(readFlags, &status, handle());
  }

  uint32_t Id(const std::string& object = kChannel) const {
    int32_t id = -1;
    VuxFileBufGetObjIdFromPathU(object.c_str(), handle(), &id);
    return static_cast<uint32_t>(id);
  }

  vuxDataType Type(const std::string& channel = kChannel) const {
    return ValueFrom(VuxObjRawGetType, handle(), Id(channel));
  }

  // Reads without asking for the type first.
  template <typename T = double>
  std::vector<T> Read(const std::string& channel = kChannel, uint32_t first = 0,
                      uint32_t count = 100) const {
    Destination<T> destination(count);
    VuxObjRawGet(destination.data(), first, &count, handle(), Id(channel), 1);
    return destination.Take(count);
  }

  int32_t ReadCode(const std::string& channel = kChannel) const {
    return CodeOf([&] { Read(channel); });
  }

 private:
  static std::string Written(const std::string& path, const std::string& bytes) {
    WriteWholeFile(path, bytes);
    return path;
  }

  TempDir m_dir;
  TestFile m_file;
};

inline auto Near(const Doubles& expected, double tolerance = 1e-9) {
  return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

}  // namespace vuxo::test
