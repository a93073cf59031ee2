// The linker sends the library's file operations and allocations through here, where they can be
// made to fail and can be recorded. The library itself knows nothing of that.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vuxo::test {

enum class Resource { kFiles, kMemory };

// What a failed use of the resource sets the error number to.
inline int GetErrorNumber(Resource resource) {
  return resource == Resource::kFiles ? ENOSPC : ENOMEM;
}

// Fails one use of a resource. A write that is to fail first writes half of its bytes.
struct Fault {
  Resource resource = Resource::kFiles;
  uint64_t usesBefore = 0;  // counts down
  bool persists = false;    // every later use fails too
  bool hasStruck = false;
};

// One change to the files of a folder, or a wait until one of them is on the device (kSync).
struct FileChange {
  enum Kind { kCreate, kWrite, kResize, kSync, kRemove, kRename } kind;
  std::string path;
  uint64_t offset = 0;  // or the new size
  std::string bytes;    // or the new path
};

struct System {
  Fault* fault = nullptr;
  std::vector<FileChange>* changes = nullptr;
  bool halvesTransfers = false;   // reads and writes are short, but do not fail
  bool separatesFolders = false;  // each folder is a device of its own
  bool keepsTakenNames = false;   // a rename onto a file that exists fails
  std::string_view faultyCall;    // the only file operation that a fault strikes ("fstat")
  int openFileCnt = 0;
  std::vector<size_t>* readSizes = nullptr;  // of each pread, as asked
  std::function<void()> onSync;    // runs once, in the middle of the next wait for the device
  std::function<void()> onRemove;  // runs once, before the next removal
};
extern System gSystem;

}  // namespace vuxo::test
