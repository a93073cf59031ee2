// A property is a named value of one data type. Its value never changes: setting a property
// replaces it. In a metadata block it is
//
//   nameLength:u32  name  type:u32  value     (a string value is length:u32 and its bytes)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "source/format/base_obj.h"
#include "source/format/bytes.h"

namespace vuxo {

// Properties with a meaning to the library.
inline constexpr std::string_view kPropName = "name";
inline constexpr std::string_view kPropScalingStatus = "QY_Scaling_Status";
inline constexpr std::string_view kPropNumberOfScales = "QY_Number_Of_Scales";
inline constexpr std::string_view kPropDataType = "QY_DataType";

// The values of kPropScalingStatus.
inline constexpr std::string_view kStatusScaled = "scaled";
inline constexpr std::string_view kStatusUnscaled = "unscaled";

class vuxPropAbs;
using PropPtr = std::unique_ptr<vuxPropAbs>;

class vuxPropAbs : public vuxBaseObj {
 public:
  virtual ~vuxPropAbs() = default;

  vuxDataType getType() const { return m_type; }

  // Copies the value, in processor order, to `value`. For a string that is a char*, which
  // receives a zero-terminated copy from malloc.
  virtual void getValue(void* value) const = 0;

  // The text of a string property; any other raises vuxErrNotStringProperty.
  virtual std::string_view getText() const;

  // Same name, same type and the same value bit for bit.
  bool isIdentical(const vuxPropAbs& other) const;

  // Appends the property's record.
  void updateFlatBuffer(ByteWriter& flat) const;

  // A copy that is not processed, under the same name or another.
  PropPtr Clone() const { return CloneAs(GetName()); }
  virtual PropPtr CloneAs(std::string name) const = 0;

  // A processed property came from the file, so there is no need to write it.
  bool isProcessed() const { return m_processed; }
  void setProcessed() { m_processed = true; }

 protected:
  vuxPropAbs(std::string name, vuxDataType type) : vuxBaseObj(std::move(name)), m_type(type) {}

 private:
  // `other` has this property's type.
  virtual bool HasSameValue(const vuxPropAbs& other) const = 0;
  virtual void WriteValue(ByteWriter& flat) const = 0;

  vuxDataType m_type;
  bool m_processed = false;
};

// Whether a property can hold a value of the type. One of any other type, met in a file, keeps
// its name and type only: reading or writing its value raises vuxErrUnknownType, or
// vuxErrTypeNotStorable for vuxTypeExtended.
bool HasPropValueForm(vuxDataType type);

// From a caller's value in processor order, which for a string is zero-terminated text. A type
// without a value form raises vuxErrUnknownType.
PropPtr vuxCreateProp(std::string_view name, vuxDataType type, const void* value);
PropPtr vuxCreateStringProp(std::string_view name, std::string_view text);

// From the record at the reader.
PropPtr vuxCreatePropFromBuf(ByteReader& reader);

// The value of an integer or floating property as int32_t, uint32_t, uint64_t or double. Any
// other property raises vuxErrBadScaleProperty.
template <typename T>
T GetPropValueAs(const vuxPropAbs& prop);

}  // namespace vuxo
