#pragma once

#include <string>
#include <vector>

namespace vuxo::test {

// Sound inputs that between them use every feature of the format. Each has values to read.
std::vector<std::string> MakeSeeds();

}  // namespace vuxo::test
