#include "source/api/text_forms.h"

#include <algorithm>

#include "source/api/arguments.h"
#include "source/foundation/text.h"

namespace vuxo {
namespace {

template <typename T>
Malloced<T> NewArray(size_t count) {
  return Malloced<T>(static_cast<T*>(MallocOrThrow(uint64_t{count} * sizeof(T)).release()));
}

}  // namespace

std::string ToUtf8(Form form, std::string_view text) {
  return form == Form::kU ? std::string(text) : LocalToUtf8(text);
}

TextIn::TextIn(Form form, const char* text) : m_text(Required(text)) {
  if (form == Form::kU) return;
  m_converted = LocalToUtf8(m_text);
  m_text = m_converted;
}

std::string PathIn(Form form, const char* path) {
  if (path == nullptr) ThrowVuxError(vuxErrBadPath);
  return ToUtf8(form, path);
}

std::vector<std::string> NamesIn(Form form, const char* const* names, int32_t count) {
  std::vector<std::string> converted;
  for (int32_t i = 0; names != nullptr && i < count; ++i) {
    converted.push_back(ToUtf8(form, Required(names[i])));
  }
  return converted;
}

Malloced<char> TextOut(Form form, std::string_view text, uint32_t* length) {
  if (form == Form::kA) return TextOut(Form::kU, Utf8ToLocal(text), length);
  if (length != nullptr) *length = CheckedU32(text.size());
  return StrDupOrThrow(text);
}

void TextListOut::Add(std::string_view text) {
  m_texts.push_back(TextOut(m_form, text, &m_lengths.emplace_back()));
}

uint32_t TextListOut::HandOver(char**& texts, uint32_t** lengths) {
  const uint32_t count = CheckedU32(m_texts.size());
  Malloced<char*> textArray = NewArray<char*>(count);
  if (lengths != nullptr) {
    *lengths = NewArray<uint32_t>(count).release();
    std::copy_n(m_lengths.begin(), count, *lengths);
  }
  texts = textArray.release();
  for (uint32_t i = 0; i < count; ++i) texts[i] = m_texts[i].release();
  return count;
}

}  // namespace vuxo
