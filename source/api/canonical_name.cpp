#include <string_view>

#include "source/api/call_lock.h"
#include "source/foundation/text.h"

namespace vuxo {
namespace {

constexpr std::string_view kExtension = ".vuxo";
constexpr std::string_view kIndexExtension = ".vuxo_index";

}  // namespace

std::string MakeLockKey(std::string path) {
  // A dot in the name of a folder is followed by a separator, and so matches none of these.
  if (const size_t dot = path.rfind('.'); dot != std::string::npos) {
    const std::string_view extension = std::string_view(path).substr(dot);
    if (extension == "." || EqualsIgnoringCase(extension, kExtension) ||
        EqualsIgnoringCase(extension, kIndexExtension)) {
      path.erase(dot);
    }
  }
  return path.append(kExtension);
}

}  // namespace vuxo
