/*
 * Turns a type number into a property object, either from a caller's value or from a file record.
 * Types of fixed size are looked up in one table, whose entries construct the matching vuxProp;
 * strings take their own path. That constructor brings the value into processor order, so the
 * factories only pass on the order of the bytes they were given.
 */
#include "source/format/property.h"

#include "source/format/data_type.h"
#include "source/format/property_classes.h"

namespace vuxo {
namespace {

// How to make a property of a type whose values have a fixed size.
struct FixedForm {
  vuxDataType type;
  PropPtr (*create)(std::string_view name, const void* value, ByteOrder order);
};

// The lambda captures nothing, so it converts to the plain function pointer that the constexpr
// table holds.
template <typename T, vuxDataType N>
constexpr FixedForm FormOf() {
  return {N, [](std::string_view name, const void* value, ByteOrder order) -> PropPtr {
            return std::make_unique<vuxProp<T, N>>(std::string(name), value, order);
          }};
}

constexpr FixedForm kFixedForms[] = {
    FormOf<int8_t, vuxTypeI8>(),         FormOf<int16_t, vuxTypeI16>(),
    FormOf<int32_t, vuxTypeI32>(),       FormOf<int64_t, vuxTypeI64>(),
    FormOf<uint8_t, vuxTypeU8>(),        FormOf<uint16_t, vuxTypeU16>(),
    FormOf<uint32_t, vuxTypeU32>(),      FormOf<uint64_t, vuxTypeU64>(),
    FormOf<float, vuxTypeFloat>(),       FormOf<double, vuxTypeDouble>(),
    FormOf<bool, vuxTypeBool>(),         FormOf<vuxTime, vuxTypeTime>(),
    FormOf<cmplx64, vuxTypeComplex64>(), FormOf<cmplx128, vuxTypeComplex128>(),
};

const FixedForm* FindFixedForm(vuxDataType type) {
  for (const FixedForm& form : kFixedForms) {
    if (form.type == type) return &form;
  }
  return nullptr;
}

}  // namespace

std::string_view vuxPropAbs::getText() const { ThrowVuxError(vuxErrNotStringProperty); }

// The type comparison must come before HasSameValue, which in vuxProp casts `other` to its own
// class without a check.
bool vuxPropAbs::isIdentical(const vuxPropAbs& other) const {
  return m_type == other.m_type && GetName() == other.GetName() && HasSameValue(other);
}

void vuxPropAbs::updateFlatBuffer(ByteWriter& flat) const {
  flat.WriteText(GetName());
  flat.Write(m_type);
  WriteValue(flat);
}

bool HasPropValueForm(vuxDataType type) {
  return type == vuxTypeString || FindFixedForm(type) != nullptr;
}

PropPtr vuxCreateProp(std::string_view name, vuxDataType type, const void* value) {
  // The conversion from char* ends the text at its first zero byte. Text from a file has an
  // explicit length instead.
  if (type == vuxTypeString) return vuxCreateStringProp(name, static_cast<const char*>(value));
  const FixedForm* form = FindFixedForm(type);
  if (form == nullptr) ThrowVuxError(vuxErrUnknownType);
  return form->create(name, value, kHostOrder);
}

PropPtr vuxCreateStringProp(std::string_view name, std::string_view text) {
  return std::make_unique<vuxPropString>(std::string(name), text);
}

PropPtr vuxCreatePropFromBuf(ByteReader& reader) {
  const std::string_view name = vuxReadStringFromBuf(reader);
  const auto type = reader.Read<vuxDataType>();
  if (type == vuxTypeString) return vuxCreateStringProp(name, reader.ReadText());

  // Taken before the form is looked up, so that the reader also moves past a value that
  // vuxPropUnknown will not keep.
  const uint8_t* value = reader.Take(getTypeSizeFromWkType(type));
  const FixedForm* form = FindFixedForm(type);
  if (form == nullptr) return std::make_unique<vuxPropUnknown>(std::string(name), type);
  return form->create(name, value, reader.order());
}

}  // namespace vuxo
