/*
 * Decides whether two paths mean one file, first by spelling, then by device and inode, and last
 * by file name and folder once links are followed. The last test also works for a file that does
 * not exist yet.
 */
#include "source/rewrite/path_identity.h"

#include <sys/stat.h>

#include <string_view>

#include "source/foundation/files.h"
#include "source/foundation/text.h"
#include "source/storage/file_handle.h"

namespace vuxo {
namespace {

// Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
std::string_view GetFileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

bool IsSameExistingFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Both paths are as the system wants them.
bool IsSameFile(const std::string& a, const std::string& b) {
  if (EqualsIgnoringCase(a, b) || IsSameExistingFile(a, b)) return true;
  const std::string first = FollowLinks(a);
  const std::string second = FollowLinks(b);
  // If /link leads to the folder /a, then /link/X.DAT matches /a/x.dat even when neither exists.
  return EqualsIgnoringCase(GetFileName(first), GetFileName(second)) &&
         IsSameExistingFile(GetFolder(first), GetFolder(second));
}

}  // namespace

bool IsDataOrIndexFile(const std::string& path, const std::string& dataPath) {
  const std::string systemPath = ToSystemPath(path);
  const std::string systemDataPath = ToSystemPath(dataPath);
  return IsSameFile(systemPath, systemDataPath) ||
         IsSameFile(systemPath, GetIndexPath(systemDataPath));
}

}  // namespace vuxo
