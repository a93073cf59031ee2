#include "platform/symbol_table.h"

#include "platform/code_page.h"

namespace vuxo::platform {

SymbolTable& sysSymTbl() {
  static SymbolTable table = {{
      {"MultiByteToWideChar", reinterpret_cast<SymbolAddress>(&MultiByteToWideChar)},
      {"WideCharToMultiByte", reinterpret_cast<SymbolAddress>(&WideCharToMultiByte)},
  }};
  return table;
}

SymbolAddress symFindByName(const SymbolTable& table, std::string_view name) {
  for (const Symbol& symbol : table) {
    if (symbol.name == name) return symbol.address;
  }
  return nullptr;
}

}  // namespace vuxo::platform
