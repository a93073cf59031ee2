// The table of loaded modules. On a host it holds one: the shared library or program that this
// code is linked into, under the name that it has on the controller.
#pragma once

#include <cstdint>
#include <string_view>

namespace vuxo::platform {

inline constexpr char kModuleName[] = "vuxo.out";

struct Module;

struct ModuleInfo {
  uintptr_t textAddress = 0;  // on a host, the load address
};

// Null when no such module is loaded.
const Module* moduleFindByName(std::string_view name);

// All zero for a null module.
ModuleInfo moduleInfoGet(const Module* module);

}  // namespace vuxo::platform
