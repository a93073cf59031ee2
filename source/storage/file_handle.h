// The storage behind a data file or an index file. Nothing is buffered: what a write has taken,
// the operating system has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "interface/vuxo.h"

namespace vuxo {

enum vuxFileHandleType : uint32_t {
  vuxFileHandleStd = 1,
  vuxFileHandleAdv = 3,  // a disk file like any other, marked for advanced I/O
  vuxFileHandleInMemory = 7,
  vuxFileHandlePartial = 8,
};

// Where an in-memory file gets its first contents, and which window of a disk file is meant.
struct FileOpenInfo {
  static constexpr uint64_t kToTheEnd = 0x7FFFFFFFFFFFFFFF;

  bool fromDiskFile = false;
  const char* source = nullptr;  // the path of the disk file, or the caller's bytes, or null
  uint64_t sourceLength = 0;     // of the caller's bytes
  uint64_t windowOffset = 0;
  uint64_t windowLength = kToTheEnd;
};

struct ByteSpan {
  const void* data;
  size_t size;
};

// Where a code is named below, it is the default that ThrowFromErrno falls back on.
class vuxFileHandle {
 public:
  vuxFileHandle(const vuxFileHandle&) = delete;
  vuxFileHandle& operator=(const vuxFileHandle&) = delete;
  virtual ~vuxFileHandle() = default;  // closes quietly

  vuxFileHandleType type() const { return m_type; }

  // Whether this is a window of a file, which may end in the middle of a segment.
  virtual bool IsPartial() const { return false; }

  // Opens in one of the vuxOpenMode modes, in place of a file that was open before. When that
  // fails, nothing changes, the error number is set and the result is false; but
  // vuxOpenModeCreateNew on an existing file raises vuxErrFileOperation.
  [[nodiscard]] virtual bool CreateFile(const std::string& path, uint32_t mode) = 0;
  virtual bool IsOpen() const = 0;

  // Closes, whatever happens, and tells whether that went well. It does not wait for the device.
  [[nodiscard]] virtual bool CloseHandle() noexcept = 0;

  // Raises vuxErrFileOperation.
  virtual uint64_t GetFileSize() const = 0;

  // Whether there is a file on disk and nothing in it, so that removing it loses nothing.
  virtual bool IsEmptyDiskFile() const noexcept = 0;

  // Moves the position from one of the vuxSeek origins and returns it. It costs no system call.
  // Raises vuxErrEndOfData, or vuxErrTooLarge beyond what a disk file can address.
  virtual uint64_t SetFilePointer(int64_t offset, uint32_t origin) = 0;

  // Reads at the position; fewer bytes than asked for only at the end. Raises vuxErrRead.
  virtual size_t ReadFile(void* data, size_t size) = 0;

  // Raises what a write would be refused with: vuxErrTooLarge past the size limit of a disk file,
  // vuxErrWrite outside a window.
  virtual void CheckWritable(uint64_t position, uint64_t size) const = 0;

  // Writes the pieces one after the other at the position. Raises what CheckWritable does before
  // it writes anything, and vuxErrWrite when it has written some of it or none.
  virtual void WriteFile(const ByteSpan* pieces, size_t pieceCnt) = 0;

  // Cuts the file. Raises vuxErrAccessDenied.
  virtual void TrimFile(uint64_t length) = 0;

  // Waits until everything written is on the device. Raises vuxErrWrite.
  virtual void FlushFileBuffers() = 0;

  // All `size` bytes at `position`, or else vuxErrRead; vuxErrEndOfData when there were none.
  void ReadAt(uint64_t position, void* data, size_t size);

  // Writes at `position`, over whatever is there.
  void InsertIntoFile(uint64_t position, const ByteSpan* pieces, size_t pieceCnt);
  void InsertIntoFile(uint64_t position, ByteSpan bytes) { InsertIntoFile(position, &bytes, 1); }

 protected:
  explicit vuxFileHandle(vuxFileHandleType type) : m_type(type) {}

 private:
  vuxFileHandleType m_type;
};

// The storage that the vuxOpenFlag bits ask for, not open yet. `info` may be null; what it points
// to must last until CreateFile.
std::unique_ptr<vuxFileHandle> NewVuxFileHandle(uint32_t openFlags = 0,
                                                const FileOpenInfo* info = nullptr);

// A disk file, open in `mode`. Raises vuxErrFileOperation.
std::unique_ptr<vuxFileHandle> OpenDiskFile(const std::string& path, uint32_t mode);

// The index file that goes with a data file.
inline std::string GetIndexPath(const std::string& dataPath) { return dataPath + "_index"; }

}  // namespace vuxo
