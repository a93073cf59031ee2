/*
 * Finds the converters by name in the system symbol table and keeps the pointers for the loader's
 * lifetime.
 */
#include "qy/zel/osdep/rt_symbol_loader.h"

#include "platform/symbol_table.h"

namespace qy::zel::osdep {
namespace {

template <typename Function>
Function Find(std::string_view name) {
  using namespace vuxo::platform;
  return reinterpret_cast<Function>(symFindByName(sysSymTbl(), name));
}

}  // namespace

RTSymbolLoader::RTSymbolLoader()
    : m_multiByteToWideChar(Find<ToWide>("MultiByteToWideChar")),
      m_wideCharToMultiByte(Find<ToMultiByte>("WideCharToMultiByte")) {}

RTSymbolLoader& RTSymbolLoader::instance() {
  // Built once even if threads race here; a converter added to the table later stays unseen.
  static RTSymbolLoader loader;
  return loader;
}

}  // namespace qy::zel::osdep
