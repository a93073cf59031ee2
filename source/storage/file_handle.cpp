/*
 * Makes the kind of file handle that the open flags ask for, and gives every kind reads and writes
 * at a chosen position, built on its own seek, read and write calls. A DiskFile made from flags
 * still needs CreateFile, while OpenDiskFile returns one that is already open.
 */
#include "source/storage/file_handle.h"

#include <algorithm>

#include "source/foundation/errors.h"
#include "source/storage/disk_file.h"
#include "source/storage/in_memory_file.h"
#include "source/storage/partial_file.h"

namespace vuxo {
namespace {

// A position too large for an offset stays too large, instead of turning negative.
int64_t ToOffset(uint64_t position) {
  // The capped value is far above the DiskFile limit, so its SetFilePointer raises vuxErrTooLarge.
  return static_cast<int64_t>(std::min<uint64_t>(position, INT64_MAX));
}

}  // namespace

void vuxFileHandle::ReadAt(uint64_t position, void* data, size_t size) {
  SetFilePointer(ToOffset(position), vuxSeekFromStart);
  const size_t readSize = ReadFile(data, size);
  // A short read is an error here: of 8 bytes wanted, none read raises vuxErrEndOfData and 5 read
  // raise vuxErrRead.
  if (readSize != size) ThrowVuxError(readSize == 0 ? vuxErrEndOfData : vuxErrRead);
}

void vuxFileHandle::InsertIntoFile(uint64_t position, const ByteSpan* pieces, size_t pieceCnt) {
  SetFilePointer(ToOffset(position), vuxSeekFromStart);
  WriteFile(pieces, pieceCnt);
}

std::unique_ptr<vuxFileHandle> NewVuxFileHandle(uint32_t openFlags, const FileOpenInfo* info) {
  const bool isPartial = (openFlags & vuxOpenFlagPartial) != 0;
  // This flag is tested first, so together with the partial flag it still gives a file in memory,
  // which is told that it is partial.
  if ((openFlags & vuxOpenFlagInMemory) != 0) {
    return std::make_unique<vuxFileInMemory>(info != nullptr ? *info : FileOpenInfo(), isPartial);
  }
  if (isPartial) {
    if (info == nullptr) return std::make_unique<vuxFilePartial>(0, 0);
    return std::make_unique<vuxFilePartial>(info->windowOffset, info->windowLength);
  }
  // Only a whole file on disk heeds this flag.
  const bool isAdv = (openFlags & vuxOpenFlagAdvHandle) != 0;
  return std::make_unique<DiskFile>(isAdv ? vuxFileHandleAdv : vuxFileHandleStd);
}

std::unique_ptr<vuxFileHandle> OpenDiskFile(const std::string& path, uint32_t mode) {
  auto file = std::make_unique<DiskFile>();
  // CreateFile keeps the error number through its own clean-up, so it still tells why the open
  // failed.
  if (!file->CreateFile(path, mode)) ThrowFromErrno(vuxErrFileOperation);
  return file;
}

}  // namespace vuxo
