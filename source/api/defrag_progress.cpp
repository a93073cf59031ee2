/*
 * Keeps a map from path to fraction behind one mutex, which each function holds for its whole
 * body, so a rewrite and the threads that ask about it may run side by side. A rewrite calls
 * StartProgress, then AdvanceProgress as it goes, and FinishProgress at the end. TakeProgress is
 * the asking side, and it also removes finished entries.
 */
#include "source/api/defrag_progress.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "source/api/registry.h"

namespace vuxo {
namespace {

constexpr double kFinished = 1.0;

std::mutex gGlobalVariableLock_DefragProgress;
bool gShowDefragProgress = false;
std::map<std::string, double> gDefragProgressMap VUXO_LONG_LIVED;

}  // namespace

void SetProgressSwitch(bool on) {
  const std::lock_guard registry(gGlobalVariableLock_DefragProgress);
  gShowDefragProgress = on;
}

bool StartProgress(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_DefragProgress);
  // Assigning also resets a path left over from an earlier rewrite, say from 0.7 to 0.
  if (gShowDefragProgress) gDefragProgressMap[path] = 0.0;
  return gShowDefragProgress;
}

void AdvanceProgress(const std::string& path, double fraction) {
  const std::lock_guard registry(gGlobalVariableLock_DefragProgress);
  const auto entry = gDefragProgressMap.find(path);
  // With 0.6 stored, a report of 0.4 changes nothing. A path that was not started gets no entry.
  if (entry != gDefragProgressMap.end()) entry->second = std::max(entry->second, fraction);
}

void FinishProgress(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_DefragProgress);
  const auto entry = gDefragProgressMap.find(path);
  if (gShowDefragProgress && entry != gDefragProgressMap.end()) entry->second = kFinished;
}

std::optional<double> TakeProgress(const std::string& path) {
  const std::lock_guard registry(gGlobalVariableLock_DefragProgress);
  if (!gShowDefragProgress) return std::nullopt;
  const auto entry = gDefragProgressMap.find(path);
  if (entry == gDefragProgressMap.end()) return 0.0;
  const double fraction = entry->second;
  // Exact comparison works because the finished value is stored as this very constant, not summed
  // up from steps.
  if (fraction == kFinished) gDefragProgressMap.erase(entry);
  return fraction;
}

}  // namespace vuxo
