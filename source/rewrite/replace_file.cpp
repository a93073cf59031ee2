#include "source/rewrite/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/error_number.h"
#include "source/foundation/errors.h"
#include "source/foundation/files.h"
#include "source/foundation/memory.h"
#include "source/foundation/scope_guard.h"
#include "source/rewrite/raw_copy.h"
#include "source/storage/file_handle.h"

namespace vuxo {
namespace {

// Waits until the folder of a file has its entries on the device, where the system offers that.
void CommitFolderOf(const std::string& path) {
  const int folder = open(ToSystemPath(GetFolder(path)).c_str(), O_RDONLY | O_CLOEXEC);
  if (folder < 0 && errno == EACCES) return;
  if (folder < 0) ThrowVuxError(vuxErrFileOperation);
  const bool committed = fsync(folder) == 0 || errno == EINVAL || errno == ENOTSUP;
  close(folder);
  if (!committed) ThrowVuxError(vuxErrFileOperation);
}

void RemoveIndexFile(const std::string& dataPath) {
  if (RemoveFile(GetIndexPath(dataPath))) {
    CommitFolderOf(dataPath);
  } else if (!platform::MeansNotFound(errno)) {
    ThrowVuxError(vuxErrFileOperation);
  }
}

// False when the two lie on different devices.
bool RenameOver(const std::string& from, const std::string& to) {
  const std::string systemFrom = ToSystemPath(from);
  const std::string systemTo = ToSystemPath(to);
  const auto rename = [&] { return std::rename(systemFrom.c_str(), systemTo.c_str()) == 0; };
  if (rename()) return true;
  if (errno == EEXIST) {
    // This file system wants the name to be free, so for a moment `from` is the only copy.
    CommitFolderOf(from);
    if (std::remove(systemTo.c_str()) == 0 && rename()) return true;
  }
  if (errno != EXDEV) ThrowVuxError(vuxErrFileOperation);
  return false;
}

std::string TakeFreeSiblingPath(const std::string& path, const TakePath& take) {
  for (uint32_t number = 1;; ++number) {
    std::string sibling = path + "_copy" + std::to_string(number);
    if (access(ToSystemPath(sibling).c_str(), F_OK) != 0 && take(sibling)) return sibling;
  }
}

void CopyAndCommit(vuxFileHandle& from, vuxFileHandle& to) {
  ByteBuffer piece = AllocWithRetry(kRewritePieceSize);
  uint64_t position = 0;
  while (const size_t size = from.ReadFile(piece.data(), piece.size())) {
    to.InsertIntoFile(position, {piece.data(), size});
    position += size;
  }
  if (position != from.GetFileSize()) ThrowVuxError(vuxErrRead);
  to.FlushFileBuffers();
  if (!to.CloseHandle()) ThrowVuxError(vuxErrClose);
}

// The copy is made beside the data file, which stays whole until the copy is.
void CopyOver(const std::string& tempPath, const std::string& dataPath, const TakePath& take) {
  const std::string siblingPath = TakeFreeSiblingPath(dataPath, take);
  const auto sibling = OpenDiskFile(siblingPath, vuxOpenModeCreateNew);
  AutoDeleteFile unfinished(siblingPath);
  CopyAndCommit(*OpenDiskFile(tempPath, vuxOpenModeRead), *sibling);
  if (!RenameOver(siblingPath, dataPath)) ThrowVuxError(vuxErrFileOperation);
  unfinished.Release();
}

}  // namespace

void ReplaceFileWithCopyFallback(const std::string& dataPath, const std::string& tempPath,
                                 const TakePath& takeCopyPath) {
  RemoveIndexFile(dataPath);
  const bool renamed = RenameOver(tempPath, dataPath);
  if (!renamed && !TryQuietly([&] { CopyOver(tempPath, dataPath, takeCopyPath); })) {
    ThrowVuxError(vuxErrFileOperation);
  }
  // The data file has changed, so it is too late to fail: the caller would delete values twice.
  TryQuietly([&] {
    CommitFolderOf(dataPath);
    if (!renamed) RemoveFile(tempPath);
  });
}

}  // namespace vuxo
