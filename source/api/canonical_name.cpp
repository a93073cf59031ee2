#include <string_view>

#include "source/api/call_lock.h"
#include "source/foundation/text.h"

namespace vuxo {
namespace {

constexpr std::string_view kExtension = ".vuxo";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return !CIStringCompare()(a, b) && !CIStringCompare()(b, a);
}

}  // namespace

std::string MakeLockKey(std::string path) {
  // A dot in the name of a folder is followed by a separator, and so matches none of these.
  if (const size_t dot = path.rfind('.'); dot != std::string::npos) {
    const std::string_view extension = std::string_view(path).substr(dot);
    if (extension == "." || EqualsIgnoringCase(extension, kExtension) ||
        EqualsIgnoringCase(extension, ".vuxo_index")) {
      path.erase(dot);
    }
  }
  return path.append(kExtension);
}

}  // namespace vuxo
