// The files of a folder, put together from the changes that were recorded to them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/faults/system_calls.h"

namespace vuxo::test {

using Folder = std::map<std::string, std::string>;  // file name to bytes
using Changes = std::vector<FileChange>;

std::string NameOf(const std::string& path);

// A write, of which only the first `size` bytes, or a change of size.
void ApplyToFile(const FileChange& change, size_t size, std::string& file);

// Renames or removes a file of the folder itself, and returns null. For any other change, returns
// the file that it is to: a create makes it, and a sync finds it or, for a name that is no file of
// the folder, returns null.
template <typename File>
File* TakeFolderChange(const FileChange& change, std::map<std::string, File>& files) {
  const std::string name = NameOf(change.path);
  switch (change.kind) {
    case FileChange::kRename:
      files[NameOf(change.bytes)] = files[name];
      [[fallthrough]];
    case FileChange::kRemove:
      files.erase(name);
      return nullptr;
    case FileChange::kSync: {
      const auto found = files.find(name);
      return found != files.end() ? &found->second : nullptr;
    }
    default:
      return &files[name];
  }
}

// Any change; of a write, only the first `size` bytes.
void Apply(const FileChange& change, size_t size, Folder& folder);

// The changes that the action makes, which it can see as they come.
Changes RecordChanges(const std::function<void(const Changes& soFar)>& action);

}  // namespace vuxo::test
