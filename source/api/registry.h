// The process-wide registry of open files, and what they and the calls on paths hold of the disk.
// Paths that differ only in letter case are one open file. Whoever uses the file of a path, or
// adds or removes it, holds the call lock of that path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// For a global object that an application's own static constructors and destructors may reach. It
// is built before them and destroyed after them, even when the library is linked statically.
#define VUXO_LONG_LIVED __attribute__((init_priority(101)))

namespace vuxo {

class vuxFile;

// A file on disk as a hold knows it: by its device and inode, or by its folder's and its name,
// which stands for a file that is yet to be made there.
struct DiskFileKey {
  uint64_t device = 0;
  uint64_t inode = 0;
  std::string name;  // empty for the file itself
};

// Holds the disk files that some paths lead to, or will lead to once they are made: for one call
// on a path, or for an open file until its close is done. Two holds never share one, whatever
// the spellings of its path: links, other ways to its folder, letter case. Calls that would
// share one take turns through their call lock, or the later is refused.
class PathHold {
 public:
  PathHold() = default;
  PathHold(PathHold&& other) noexcept;
  PathHold& operator=(PathHold&&) = delete;
  ~PathHold();

  // Raises vuxErrAlreadyOpen, holding nothing more, when another hold has what one of the paths
  // leads to. It costs a few system calls a path, whatever is held. Those that are taken in one
  // step are never taken half by each of two calls, which would refuse them both. Call it again
  // for a file that has been made since, so that its further names are known too.
  void Add(const std::vector<std::string>& paths);
  void Add(const std::string& path) { Add(std::vector{path}); }
  // As Add, but false in place of vuxErrAlreadyOpen.
  bool TryAdd(const std::vector<std::string>& paths);

 private:
  uint64_t m_holder = 0;
  std::vector<DiskFileKey> m_keys;
};

// Whether the two paths lead to one file on disk, or would once it is made.
bool LeadToOneFile(const std::string& a, const std::string& b);

// The open file registered under the path, in any letter case, or null.
vuxFile* FindOpenFile(const std::string& path);

// The registry owns a file, and what it holds of the disk, under the file's own path. The hold
// stays with the registry, for as long as the file. Unloading the library deletes the files that
// are left, without completing them.
PathHold& RegisterFile(std::unique_ptr<vuxFile> file, PathHold hold);

// Deletes the file, and only then lets go of its hold, so that nobody else takes its paths while
// it still removes what it has made.
void UnregisterFile(const vuxFile& file) noexcept;

}  // namespace vuxo
