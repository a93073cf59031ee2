#pragma once

#include <utility>

#include "platform/symbol_table.h"
#include "qy/zel/osdep/rt_symbol_loader.h"

namespace vuxo::test {

// While this lives, the system has no converters, so its code page ends at U+00FF. For tests that
// link the library's code directly.
class WithoutConverters {
 public:
  WithoutConverters() { SwapTables(); }
  WithoutConverters(const WithoutConverters&) = delete;
  WithoutConverters& operator=(const WithoutConverters&) = delete;
  ~WithoutConverters() { SwapTables(); }

 private:
  void SwapTables() {
    std::swap(m_otherTable, platform::sysSymTbl());
    qy::zel::osdep::RTSymbolLoader::instance() = {};
  }

  platform::SymbolTable m_otherTable{};
};

}  // namespace vuxo::test
