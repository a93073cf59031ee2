// Reading settings from a configuration file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuxo {

// The rest of the first line that begins "key=" anywhere after the line "[section]", even in a
// later section. Case and blanks count, and a line that begins with ";" is a comment. Gives
// nothing when the file cannot be read.
std::optional<std::string> GetIniValue(const std::string& file, std::string_view section,
                                       std::string_view key);

}  // namespace vuxo
