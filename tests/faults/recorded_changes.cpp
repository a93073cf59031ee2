/*
 * Records file changes while an action runs, and replays them, whole or cut short, on files held
 * as strings.
 */
#include "tests/faults/recorded_changes.h"

#include <algorithm>
#include <filesystem>

namespace vuxo::test {

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename(); }

void ApplyToFile(const FileChange& change, size_t size, std::string& file) {
  const auto offset = static_cast<size_t>(change.offset);
  if (change.kind == FileChange::kWrite) {
    // Grown first, with zeros in any gap: 2 bytes at offset 6 turn a file of 4 bytes into one of
    // 8.
    file.resize(std::max(file.size(), offset + size));
    file.replace(offset, size, change.bytes, 0, size);
  }
  // A resize carries the new length as its offset.
  if (change.kind == FileChange::kResize) file.resize(offset);
}

void Apply(const FileChange& change, size_t size, Folder& folder) {
  if (std::string* file = TakeFolderChange(change, folder)) ApplyToFile(change, size, *file);
}

Changes RecordChanges(const std::function<void(const Changes& soFar)>& action) {
  Changes changes;
  gSystem.changes = &changes;
  action(changes);
  // The list is a local, so recording must stop before it goes.
  gSystem.changes = nullptr;
  return changes;
}

}  // namespace vuxo::test
