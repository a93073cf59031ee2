#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vuxo::test {

// The bytes of each value, by object path. An object whose values cannot be read has none.
using Values = std::vector<std::string>;
using Contents = std::map<std::string, Values>;

// Nothing when the file does not open. Reads every property too, and requires that windowed and
// multi-channel reads agree with the plain ones.
std::optional<Contents> ReadContents(const char* path);

inline void Require(bool holds, const std::string& otherwise) {
  if (!holds) throw std::logic_error(otherwise);
}

}  // namespace vuxo::test
