// The kinds of property. Only the factories of property.h need to know them.
#pragma once

#include <array>
#include <cstring>
#include <utility>

#include "source/format/property.h"

namespace vuxo {

// A value of fixed size. It is kept as bytes and never loaded as a T: a boolean from a file may be
// any byte, and a floating-point register may change the payload of a not-a-number.
template <typename T, vuxDataType N>
class vuxProp final : public vuxPropAbs {
 public:
  vuxProp(std::string name, const void* value, ByteOrder order) : vuxPropAbs(std::move(name), N) {
    Copy(m_value.data(), value, order);
  }

  void getValue(void* value) const override { std::memcpy(value, m_value.data(), sizeof(T)); }

  PropPtr CloneAs(std::string name) const override {
    return std::make_unique<vuxProp>(std::move(name), m_value.data(), kHostOrder);
  }

 private:
  static void Copy(void* to, const void* from, ByteOrder order) {
    CopyValues(to, from, 1, ValueShape::Of(N, sizeof(T), order));
  }

  bool HasSameValue(const vuxPropAbs& other) const override {
    return m_value == static_cast<const vuxProp&>(other).m_value;
  }
  void WriteValue(ByteWriter& flat) const override {
    Copy(flat.Extend(sizeof(T)), m_value.data(), flat.order());
  }

  std::array<uint8_t, sizeof(T)> m_value;  // in processor order
};

class vuxPropString final : public vuxPropAbs {
 public:
  vuxPropString(std::string name, std::string_view text)
      : vuxPropAbs(std::move(name), vuxTypeString), m_text(text) {}

  void getValue(void* value) const override {
    char* copy = StrDupOrThrow(m_text).release();
    std::memcpy(value, &copy, sizeof copy);
  }
  std::string_view getText() const override { return m_text; }

  PropPtr CloneAs(std::string name) const override {
    return std::make_unique<vuxPropString>(std::move(name), m_text);
  }

 private:
  bool HasSameValue(const vuxPropAbs& other) const override { return m_text == other.getText(); }
  void WriteValue(ByteWriter& flat) const override { flat.WriteText(m_text); }

  std::string m_text;
};

// A property from a file whose value the library cannot hold.
class vuxPropUnknown final : public vuxPropAbs {
 public:
  vuxPropUnknown(std::string name, vuxDataType type) : vuxPropAbs(std::move(name), type) {}

  void getValue(void*) const override { Refuse(); }

  PropPtr CloneAs(std::string name) const override {
    return std::make_unique<vuxPropUnknown>(std::move(name), getType());
  }

 private:
  [[noreturn]] void Refuse() const {
    ThrowVuxError(getType() == vuxTypeExtended ? vuxErrTypeNotStorable : vuxErrUnknownType);
  }

  bool HasSameValue(const vuxPropAbs&) const override { return true; }
  void WriteValue(ByteWriter&) const override { Refuse(); }
};

}  // namespace vuxo
