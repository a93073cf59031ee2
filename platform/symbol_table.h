// The system symbol table, where optional functions are found by name.
#pragma once

#include <array>
#include <string_view>

namespace vuxo::platform {

// To be cast to the function's own type before it is called.
using SymbolAddress = void (*)();

struct Symbol {
  std::string_view name;
  SymbolAddress address = nullptr;
};

// A host offers two functions: the converters of "platform/code_page.h".
using SymbolTable = std::array<Symbol, 2>;

SymbolTable& sysSymTbl();

// Null when the table has no such symbol.
SymbolAddress symFindByName(const SymbolTable& table, std::string_view name);

}  // namespace vuxo::platform
