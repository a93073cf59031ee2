// The U and A forms of an export share one body, whose first parameter says which of them was
// called. VUXO_TEXT_FORMS defines both, and their twins, from that body:
//
//   void GetFilePath(Form form, char** path, uint32_t handle) { ... }
//   VUXO_TEXT_FORMS(VuxGetFilePathU, VuxGetFilePathA, 2, GetFilePath)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source/api/twin.h"
#include "source/foundation/memory.h"

namespace vuxo {

enum class Form {
  kU,  // UTF-8, as inside the library
  kA,  // the local code page
};

std::string ToUtf8(Form form, std::string_view text);

// A text argument in UTF-8. That of a U form is not copied.
class TextIn {
 public:
  // Null raises vuxErrBadArgument.
  TextIn(Form form, const char* text);
  TextIn(const TextIn&) = delete;
  TextIn& operator=(const TextIn&) = delete;

  operator std::string_view() const { return m_text; }

 private:
  std::string m_converted;
  std::string_view m_text;
};

// The path of a file, in UTF-8. Null raises vuxErrBadPath.
std::string PathIn(Form form, const char* path);

// Names in UTF-8: none without an array or a positive count. A null name raises vuxErrBadArgument.
std::vector<std::string> NamesIn(Form form, const char* const* names, int32_t count);

// A new copy for the caller. `length` may be null.
Malloced<char> TextOut(Form form, std::string_view text, uint32_t* length = nullptr);

// Collects new strings for the caller, who gets all of them or none.
class TextListOut {
 public:
  explicit TextListOut(Form form) : m_form(form) {}

  void Add(std::string_view text);

  // Hands out the strings in a new array, and their lengths in another unless `lengths` is null.
  // Returns their number.
  uint32_t HandOver(char**& texts, uint32_t** lengths = nullptr);

 private:
  Form m_form;
  std::vector<Malloced<char>> m_texts;
  std::vector<uint32_t> m_lengths;
};

}  // namespace vuxo

#define VUXO_TEXT_FORM(function, n, body, form)                                    \
  extern "C" void function(VUXO_PARAMS(function, n)) { body(form, VUXO_ARGS(n)); } \
  VUXO_TWIN(function, n)

#define VUXO_TEXT_FORMS(functionU, functionA, n, body) \
  VUXO_TEXT_FORM(functionU, n, body, vuxo::Form::kU)   \
  VUXO_TEXT_FORM(functionA, n, body, vuxo::Form::kA)
