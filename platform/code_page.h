// The converters for the local code page. On a host that is UTF-8, as far as 16 bits reach.
//
// Both return the number of units or bytes written or, with a null destination, needed. They
// return 0 and set the error number when they fail. The code page, the flags and the default
// character are those of the controller's interface; a host ignores them.
#pragma once

#include <cstdint>

namespace vuxo::platform {

inline constexpr uint32_t kLocalCodePage = 0;

// Fails on bytes that are not a character of the code page.
int32_t MultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* from, int32_t length,
                            char16_t* to, int32_t capacity);

// A unit that the code page lacks becomes a question mark.
int32_t WideCharToMultiByte(uint32_t codePage, uint32_t flags, const char16_t* from, int32_t length,
                            char* to, int32_t capacity, const char* defaultChar,
                            int32_t* usedDefaultChar);

}  // namespace vuxo::platform
