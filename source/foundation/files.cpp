#include "source/foundation/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "platform/error_number.h"
#include "source/foundation/errors.h"
#include "source/foundation/scope_guard.h"
#include "source/foundation/text.h"

namespace vuxo {

void CheckFilePath(const std::string& path) {
  if (path.empty() || path == "/") ThrowVuxError(vuxErrBadPath);
}

std::string ToSystemPath(const std::string& path) {
  std::string systemPath = Utf8ToLocal(path);
  // Whatever was replaced or cut off on the way there does not come back.
  if (LocalToUtf8(systemPath) != path) ThrowVuxError(vuxErrBadPath);
  return systemPath;
}

namespace {

// False, with the error number set, when RemoveFile must leave the path alone. The system would
// remove an empty folder too. A link goes, and what it leads to stays.
bool MayRemove(const std::string& systemPath) {
  struct stat status {};
  if (stat(systemPath.c_str(), &status) == 0) return IsRegularFile(status);
  if (platform::MeansNotFound(platform::errnoGet())) return true;
  // A link stays when the system cannot look where it leads; anything else is the system's to
  // refuse. The caller learns why the look failed.
  const platform::KeptErrno kept;
  return !(lstat(systemPath.c_str(), &status) == 0 && S_ISLNK(status.st_mode));
}

// 0 when something lies at the path, else the error number of the look.
int LookFor(const std::string& path) {
  return access(ToSystemPath(path).c_str(), F_OK) == 0 ? 0 : platform::errnoGet();
}

}  // namespace

bool RemoveFile(const std::string& path) {
  const std::string systemPath = ToSystemPath(path);
  return MayRemove(systemPath) && std::remove(systemPath.c_str()) == 0;
}

void RemoveMadeFile(const std::string& path) {
  const platform::KeptErrno kept;
  RemoveFile(LocalToUtf8(FollowLinks(ToSystemPath(path))));
}

void CheckRemovable(const std::string& path) {
  if (!MayRemove(ToSystemPath(path))) ThrowVuxError(vuxErrFileOperation);
}

std::string GetFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string FollowLinks(std::string systemPath) {
  constexpr int kMaxLinkDepth = 40;
  std::string target(PATH_MAX, '\0');
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    const ssize_t size = readlink(systemPath.c_str(), target.data(), target.size());
    if (size <= 0) break;
    systemPath = target[0] == '/' ? std::string() : GetFolder(systemPath);
    systemPath.append(target, 0, static_cast<size_t>(size));
  }
  return systemPath;
}

bool FileExists(const std::string& path) {
  // Opened for reading alone, a pipe would wait for a writer.
  const int file = open(ToSystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return false;
  if (close(file) != 0) ThrowVuxError(vuxErrClose);
  return true;
}

bool IsRegularFile(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return true;
  platform::errnoSet(S_ISDIR(status.st_mode) ? EISDIR : EPERM);
  return false;
}

bool IsLink(const std::string& path) {
  struct stat status {};
  return lstat(ToSystemPath(path).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool IsFileMissing(const std::string& path) {
  const int number = LookFor(path);
  if (number == 0) return false;
  if (!platform::MeansNotFound(number)) ThrowFromErrno(vuxErrFileOperation);
  return true;
}

bool MayExist(const std::string& path) { return !platform::MeansNotFound(LookFor(path)); }

std::FILE* OpenStreamWithoutWaiting(const char* systemPath, bool forAppending) {
  constexpr mode_t kNewFilePermissions = 0666;
  const int use = forAppending ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY;
  const int file = open(systemPath, use | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFilePermissions);
  if (file < 0) return nullptr;
  std::FILE* stream = fdopen(file, forAppending ? "a" : "r");
  if (stream == nullptr) {
    const platform::KeptErrno kept;
    close(file);
  }
  return stream;
}

void NormalizeDriveLetter(std::string& path) {
  if (path.size() < 3 || path[0] != '/' || path[2] != '/') return;
  if (path[1] >= 'A' && path[1] <= 'Z') path[1] = static_cast<char>(path[1] - 'A' + 'a');
}

AutoDeleteFile::~AutoDeleteFile() {
  if (m_path == nullptr) return;
  const platform::KeptErrno kept;  // the file may never have been made
  TryQuietly([this] { RemoveFile(*m_path); });
}

}  // namespace vuxo
