#pragma once

#include "platform/code_page.h"

namespace qy::zel::osdep {

// The system's optional converters; each is null when the symbol table lacks it.
class RTSymbolLoader {
 public:
  using ToWide = decltype(&vuxo::platform::MultiByteToWideChar);
  using ToMultiByte = decltype(&vuxo::platform::WideCharToMultiByte);

  // Looks the converters up as the table has them now.
  RTSymbolLoader();

  // The one that conversions use. It is made on first use and stays valid to the very end.
  static RTSymbolLoader& instance();

  ToWide multiByteToWideChar() const { return m_multiByteToWideChar; }
  ToMultiByte wideCharToMultiByte() const { return m_wideCharToMultiByte; }

 private:
  ToWide m_multiByteToWideChar;
  ToMultiByte m_wideCharToMultiByte;
};

}  // namespace qy::zel::osdep
