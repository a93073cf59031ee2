#pragma once

#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace vuxo::test {

// An input is a data file, and from this tag on, if it occurs, the index file beside it.
inline constexpr std::string_view kIndexStart = "VUXh";

// Opens the input's files in `dir`, reads all that they hold in every way, and rewrites them. Any
// call may give an error code, but answers that contradict each other raise std::logic_error.
// Returns the number of values that could be read.
uint64_t Exercise(std::string_view input, const TempDir& dir);

}  // namespace vuxo::test
