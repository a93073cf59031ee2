// The process-wide registry of open files. Paths that differ only in letter case are one entry.
// Whoever uses the file of a path, or adds or removes it, holds the call lock of that path.
#pragma once

#include <memory>
#include <string>

// For a global object that an application's own static constructors and destructors may reach. It
// is built before them and destroyed after them, even when the library is linked statically.
#define VUXO_LONG_LIVED __attribute__((init_priority(101)))

namespace vuxo {

class vuxFile;

// The open file, or null.
vuxFile* FindOpenFile(const std::string& path);

// Raises vuxErrAlreadyOpen when the path leads, under any spelling, to the data file or the index
// file of a file that is open on disk. This alone needs no call lock.
void CheckNotOpenOnDisk(const std::string& path);

// The registry owns a file under the file's own path. Unloading the library deletes those that are
// left, without completing them.
void RegisterFile(std::unique_ptr<vuxFile> file);
std::unique_ptr<vuxFile> UnregisterFile(const vuxFile& file) noexcept;

}  // namespace vuxo
