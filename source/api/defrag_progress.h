// How far the rewrite of each path has come, for other threads to ask. While the switch is off,
// nothing is recorded and nothing is told. Paths are compared byte by byte.
#pragma once

#include <optional>
#include <string>

namespace vuxo {

void SetProgressSwitch(bool on);

// Starts the path at 0. Tells whether the switch is on.
bool StartProgress(const std::string& path);

// Of a rewrite that was started. The value never falls.
void AdvanceProgress(const std::string& path, double fraction);

// Sets the value to 1, which is told once and then forgotten.
void FinishProgress(const std::string& path);

// 0 for a path that is not known.
std::optional<double> TakeProgress(const std::string& path);

}  // namespace vuxo
