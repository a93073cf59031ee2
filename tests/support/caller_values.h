// What the exported functions hand out, as C++ values.
#pragma once

#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "interface/vuxo.h"
#include "tests/support/error_code.h"

namespace vuxo::test {

// The listed types are matched one by one, and anything else is treated as an integer.
template <typename T>
constexpr vuxDataType TypeOf() {
  if (std::is_same_v<T, std::string>) return vuxTypeString;
  if (std::is_same_v<T, bool>) return vuxTypeBool;
  if (std::is_same_v<T, float>) return vuxTypeFloat;
  if (std::is_same_v<T, double>) return vuxTypeDouble;
  if (std::is_same_v<T, vuxTime>) return vuxTypeTime;
  if (std::is_same_v<T, cmplx64>) return vuxTypeComplex64;
  if (std::is_same_v<T, cmplx128>) return vuxTypeComplex128;
  const vuxDataType narrowest = std::is_signed_v<T> ? vuxTypeI8 : vuxTypeU8;
  // Each doubling of the size adds one to the narrowest type: an int32_t passes the first two
  // comparisons and gives vuxTypeI8 + 2. This needs the integer types to be numbered in order of
  // size.
  return narrowest + (sizeof(T) >= 2) + (sizeof(T) >= 4) + (sizeof(T) >= 8);
}

// The export takes the address of the pointer. Here that is the address of a copy, so the caller's
// own pointer keeps its old value and must not be used again.
inline void Free(void* block) { VuxMemFree(&block); }

// Takes over a text that the library allocated: it is copied first and then freed. It must not be
// null.
inline std::string TakeText(char* text) {
  const std::string copy = text;
  Free(text);
  return copy;
}

// `lengths` may be null.
inline std::vector<std::string> TakeTexts(char** texts, uint32_t* lengths, uint32_t count) {
  std::vector<std::string> copies;
  for (uint32_t i = 0; i < count; ++i) {
    // With a length given, zero bytes inside a text are kept. Without one the text ends at its
    // first zero.
    copies.emplace_back(texts[i], lengths != nullptr ? lengths[i] : std::strlen(texts[i]));
    Free(texts[i]);
  }
  // The array goes last, after the loop has read each pointer from it.
  Free(texts);
  Free(lengths);
  return copies;
}

// What an export gives through its first parameter: TextFrom(VuxGetFilePathU, handle).
template <typename Function, typename... Args>
std::string TextFrom(Function function, Args... args) {
  char* text = nullptr;
  function(&text, args...);
  return TakeText(text);
}
template <typename T, typename... Params, typename... Args>
T ValueFrom(void (*function)(T*, Params...), Args... args) {
  T value{};
  // The arguments are converted to the types the export declares, so a call may pass a plain
  // literal where a uint32_t or a bool is expected.
  function(&value, static_cast<Params>(args)...);
  return value;
}

inline uint32_t SizeOf(vuxDataType type) {
  uint32_t size = 0;
  bool found = false;
  VuxGetLengthOfType(type, &size, &found);
  return size;
}

// Values from the file, with the bytes of each in processor order.
inline std::string ReadBytes(uint32_t handle, uint32_t id, uint64_t first, uint32_t count) {
  const size_t size = SizeOf(ValueFrom(VuxObjRawGetType, handle, id));
  // Lowers the count to the values that exist from the first one on. Callers pass UINT32_MAX to
  // get everything, and the buffer below must not be sized for that.
  VuxObjRawGetCnt(&count, first, true, handle, id);
  // Doubles give the buffer the alignment that numbers need. The division rounds down and the 1
  // makes up for it: three values of two bytes are 6 bytes, 6 / 8 + 1 = 1 double. It also keeps
  // the buffer from being empty.
  std::vector<double> aligned(count * size / sizeof(double) + 1);
  VuxObjRawGet64(aligned.data(), first, &count, handle, id, true);
  return {reinterpret_cast<const char*>(aligned.data()), count * size};
}

template <typename T>
std::vector<T> ReadNumbers(uint32_t handle, uint32_t id, uint64_t first, uint32_t count) {
  const std::string bytes = ReadBytes(handle, id, first, count);
  // Only the size is compared, not the type, so the caller has to choose T to match. An empty
  // channel passes, as it may have no type yet.
  if (!bytes.empty() && SizeOf(ValueFrom(VuxObjRawGetType, handle, id)) != sizeof(T)) {
    throw std::logic_error("the channel delivers values of another size");
  }
  std::vector<T> values(bytes.size() / sizeof(T));
  // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), bytes.size());
  return values;
}

inline std::vector<std::string> ReadStrings(uint32_t handle, uint32_t id, uint64_t first,
                                            uint32_t count) {
  char** texts = nullptr;
  uint32_t* lengths = nullptr;
  VuxObjRawGetString64U(&texts, &lengths, first, &count, handle, id, true);
  // The call has set the count to the number of texts delivered, and TakeTexts frees both arrays.
  return TakeTexts(texts, lengths, count);
}

// The name and the type of a property.
inline std::pair<std::string, vuxDataType> PropInfo(uint32_t handle, uint32_t id, uint32_t propId) {
  char* name = nullptr;
  vuxDataType type = vuxTypeVoid;
  VuxPropGetInfoU(&name, &type, handle, id, propId);
  return {TakeText(name), type};
}

template <typename T>
T ReadProp(uint32_t handle, uint32_t id, uint32_t propId) {
  // The export writes through an untyped pointer, so a property wider than T would overrun the
  // variable below. That is why the type is checked first.
  if (PropInfo(handle, id, propId).second != TypeOf<T>()) {
    throw std::logic_error("the property has another type");
  }
  if constexpr (std::is_same_v<T, std::string>) {
    // A string arrives as an allocated block that has to be freed, while other values are written
    // straight into a variable.
    return TextFrom(VuxPropGetU, handle, id, propId);
  } else {
    T value{};
    VuxPropGetU(&value, handle, id, propId);
    return value;
  }
}

// ---- As text, for comparing and printing -------------------------------------------------------

// The first bytes, and a hash of all when there are more.
inline std::string DescribeBytes(const std::string& bytes, size_t valueSize) {
  constexpr size_t kShown = 64;
  std::ostringstream text;
  text << std::hex;
  for (size_t i = 0; i < bytes.size() && i < kShown; ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    // Two digits for each byte, so 10 gives "0a". The space starts a new value every valueSize
    // bytes.
    text << (i % valueSize == 0 ? " " : "") << byte / 16 << byte % 16;
  }
  // The hash covers all bytes, so a difference behind the first 64 still changes the text.
  if (bytes.size() > kShown) text << " ... hash " << std::hash<std::string>()(bytes);
  return text.str();
}

inline std::string DescribeProp(uint32_t handle, uint32_t id, uint32_t propId) {
  const auto [name, type] = PropInfo(handle, id, propId);
  const std::string label = name + " (type " + std::to_string(type) + ") =";
  if (type == vuxTypeString) return label + " " + TextFrom(VuxPropGetU, handle, id, propId);
  // One buffer for each type but string, with the size and alignment of vuxTime.
  alignas(vuxTime) char value[sizeof(vuxTime)];
  VuxPropGetU(value, handle, id, propId);
  // Only the bytes of the actual type are shown. Passing the size of the whole buffer keeps them
  // in one group.
  return label + DescribeBytes({value, SizeOf(type)}, sizeof value);
}

inline std::string DescribeValues(uint32_t handle, uint32_t id) {
  const uint64_t count = ValueFrom(VuxObjRawGetCntAll, handle, id);
  if (count == 0) return "no values";
  const vuxDataType type = ValueFrom(VuxObjRawGetType, handle, id);
  const std::string label = std::to_string(count) + " values (type " + std::to_string(type) + ")";
  if (type != vuxTypeString) {
    // ReadBytes cuts the count down to the values there are.
    return label + DescribeBytes(ReadBytes(handle, id, 0, UINT32_MAX), SizeOf(type));
  }
  std::string all;
  for (const std::string& text : ReadStrings(handle, id, 0, UINT32_MAX)) {
    // The length in front keeps the borders visible: "ab", "c" and "a", "bc" would otherwise join
    // to the same letters.
    all += " " + std::to_string(text.size()) + ":" + text;
  }
  return label + all.substr(0, 100) + " hash " + std::to_string(std::hash<std::string>()(all));
}

// One line for each property and one for the values.
inline std::string DescribeObj(uint32_t handle, uint32_t id) {
  std::string text;
  const auto addLine = [&](auto describe) {
    // The line is built before it is appended, so a description that fails leaves no half line,
    // only its error code. The remaining lines still follow.
    const int32_t code = CodeOf([&] { text += "  " + describe() + "\n"; });
    if (code != vuxOk) text += "  error " + std::to_string(code) + "\n";
  };
  // Outside addLine, so a failure to count goes to the caller.
  const uint32_t propCnt = ValueFrom(VuxObjGetPropCnt, handle, id);
  for (uint32_t i = 0; i < propCnt; ++i) addLine([&] { return DescribeProp(handle, id, i); });
  addLine([&] { return DescribeValues(handle, id); });
  return text;
}

}  // namespace vuxo::test
