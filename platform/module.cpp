#include "platform/module.h"

// The linker puts this at the first byte of each library and program. Asking the dynamic loader
// instead would take its lock, which a thread that waits for the error log may be holding.
extern "C" const char __ehdr_start[] __attribute__((visibility("hidden")));

namespace vuxo::platform {

struct Module {
  std::string_view name;
  const void* start;
};

const Module* moduleFindByName(std::string_view name) {
  static constexpr Module kThisModule{kModuleName, __ehdr_start};
  return name == kThisModule.name ? &kThisModule : nullptr;
}

ModuleInfo moduleInfoGet(const Module* module) {
  if (module == nullptr) return {};
  return {reinterpret_cast<uintptr_t>(module->start)};
}

}  // namespace vuxo::platform
