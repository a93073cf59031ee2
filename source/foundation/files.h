// Files by name. Paths are UTF-8.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace vuxo {

// Raises vuxErrBadPath for a path that cannot be that of a file.
void CheckFilePath(const std::string& path);

// The path as the file system wants it. A path with a character that the local code page lacks
// raises vuxErrBadPath, because it would name some other file.
std::string ToSystemPath(const std::string& path);

// False, with the error number set, when the file could not be removed. Only a regular file, the
// one kind that the library writes, is removed, or a link that leads to one or to nothing; never
// a folder or a device, nor a link that leads where the system cannot look.
bool RemoveFile(const std::string& path);

// Removes a file that an open has made at the path. One made through a link lies where the link
// leads, and the link stays. The error number stays as it was, to tell why the open failed.
void RemoveMadeFile(const std::string& path);

// Raises vuxErrFileOperation when RemoveFile would refuse what lies at the path, for a caller that
// must not begin what it could not finish. Nothing at all is no reason to refuse.
void CheckRemovable(const std::string& path);

// The folder that a path lies in, ending in a slash.
std::string GetFolder(const std::string& path);

// Where a path that is as the system wants it leads once its links are followed. Unlike the
// system's own lookup, this also tells where a link to a missing file points.
std::string FollowLinks(std::string systemPath);

// Whether the file opens for reading. It does not wait for a writer to a pipe.
bool FileExists(const std::string& path);

// False, with the error number set, for anything but a regular file. The library reads, writes and
// removes no other kind: a folder, a pipe or a device stays where it is, and nothing waits on it.
bool IsRegularFile(const struct stat& status);

// Whether a link lies at the path, wherever it leads.
bool IsLink(const std::string& path);

// Whether there is no such file, for decisions that must not rest on a guess: it raises when the
// system cannot tell, and a file that merely does not open is not missing.
bool IsFileMissing(const std::string& path);

// Whether something may lie at the path: false only when the system says that nothing is there.
// It never raises, for a path that is left alone when the system cannot tell.
bool MayExist(const std::string& path);

// A stream on the file at a path that is as the system wants it, for reading or for appending,
// opened without waiting for the other end of a pipe: a pipe without a writer reads as empty, and
// one without a reader does not open. Null, with the error number set, when it does not open.
std::FILE* OpenStreamWithoutWaiting(const char* systemPath, bool forAppending);

// "/C/log" becomes "/c/log".
void NormalizeDriveLetter(std::string& path);

// Removes a file at the end of the scope, unless it is released first. Never raises.
class AutoDeleteFile {
 public:
  explicit AutoDeleteFile(const std::string& path) : m_path(&path) {}
  explicit AutoDeleteFile(std::string&&) = delete;  // the path must outlive the guard
  AutoDeleteFile(const AutoDeleteFile&) = delete;
  AutoDeleteFile& operator=(const AutoDeleteFile&) = delete;
  ~AutoDeleteFile();

  void Release() { m_path = nullptr; }

 private:
  const std::string* m_path;
};

}  // namespace vuxo
