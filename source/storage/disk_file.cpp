#include "source/storage/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/error_number.h"
#include "source/foundation/files.h"
#include "source/storage/positions.h"

namespace vuxo {
namespace {

constexpr mode_t kNewFilePermissions = 0666;

template <typename SystemCall>
auto RetryInterrupted(SystemCall call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || platform::errnoGet() != EINTR) return result;
  }
}

int GetOpenFlags(uint32_t mode) {
  switch (mode) {
    case vuxOpenModeReadWrite:
      return O_RDWR;
    case vuxOpenModeOpenOrCreate:
      return O_RDWR | O_CREAT;
    case vuxOpenModeReplace:
      return O_RDWR | O_CREAT | O_TRUNC;
    case vuxOpenModeCreateNew:
      return O_RDWR | O_CREAT | O_EXCL;
    case vuxOpenModeRead:
      return O_RDONLY;
    default:
      ThrowVuxError(vuxErrBadArgument);
  }
}

void CloseKeepingErrno(int descriptor) {
  const platform::KeptErrno kept;
  close(descriptor);
}

// False, with the error number set, for anything but a regular file too.
bool MeasureFile(int descriptor, uint64_t& size) {
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !IsRegularFile(status)) return false;
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

// What is left of a gathered write.
class UnwrittenPieces {
 public:
  UnwrittenPieces(const ByteSpan* pieces, size_t count) : m_next(pieces), m_end(pieces + count) {
    Drop(0);
  }

  bool empty() const { return m_next == m_end; }

  // Hands as many of them as it can to one system call.
  ssize_t WriteSome(int descriptor, off_t position) const {
    const char* first = static_cast<const char*>(m_next->data) + m_writtenOfNext;
    const size_t firstSize = m_next->size - m_writtenOfNext;
    const int count = static_cast<int>(std::min<ptrdiff_t>(m_end - m_next, IOV_MAX));
    if (count == 1) return pwrite(descriptor, first, firstSize, position);

    iovec vectors[IOV_MAX];
    vectors[0] = {const_cast<char*>(first), firstSize};
    for (int i = 1; i < count; ++i)
      vectors[i] = {const_cast<void*>(m_next[i].data), m_next[i].size};
    return pwritev(descriptor, vectors, count, position);
  }

  void Drop(size_t size) {
    m_writtenOfNext += size;
    while (!empty() && m_writtenOfNext >= m_next->size) m_writtenOfNext -= m_next++->size;
  }

 private:
  const ByteSpan* m_next;
  const ByteSpan* m_end;
  size_t m_writtenOfNext = 0;
};

}  // namespace

DiskFile::~DiskFile() {
  if (IsOpen()) CloseKeepingErrno(m_descriptor);
}

bool DiskFile::CreateFile(const std::string& path, uint32_t mode) {
  const std::string systemPath = ToSystemPath(path);
  const int flags = GetOpenFlags(mode) | O_CLOEXEC | O_NOCTTY;  // a terminal never becomes ours
  // An existing pipe would wait in the open for its other end. It is refused once it is open,
  // because a look before the open could be overtaken; a new file is never one. A regular file
  // then gets the flags without O_NONBLOCK.
  const int waitless = mode == vuxOpenModeCreateNew ? flags : flags | O_NONBLOCK;
  const int descriptor =
      RetryInterrupted([&] { return open(systemPath.c_str(), waitless, kNewFilePermissions); });
  if (descriptor < 0) {
    if (platform::errnoGet() == EEXIST) ThrowVuxError(vuxErrFileOperation);
    return false;
  }
  if (mode == vuxOpenModeCreateNew) {
    m_knownSize = 0;  // failing now would leave a file in the way of the next attempt
  } else if (!MeasureFile(descriptor, m_knownSize) || fcntl(descriptor, F_SETFL, flags) != 0) {
    CloseKeepingErrno(descriptor);
    return false;
  }
  if (IsOpen()) close(m_descriptor);
  m_descriptor = descriptor;
  m_position = 0;
  return true;
}

bool DiskFile::CloseHandle() noexcept {
  if (!IsOpen()) {
    platform::errnoSet(0);  // the system has no part in this failure
    return false;
  }
  // Never retried: the descriptor is gone even when the call fails.
  return close(std::exchange(m_descriptor, -1)) == 0;
}

uint64_t DiskFile::GetFileSize() const {
  if (!MeasureFile(m_descriptor, m_knownSize)) ThrowFromErrno(vuxErrFileOperation);
  return m_knownSize;
}

bool DiskFile::IsEmptyDiskFile() const noexcept {
  // A device has no size either, and must not be taken for a file to remove.
  struct stat status;
  return IsOpen() && fstat(m_descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_size == 0;
}

uint64_t DiskFile::SetFilePointer(int64_t offset, uint32_t origin) {
  if (offset < INT32_MIN || offset > INT32_MAX) ThrowVuxError(vuxErrTooLarge);
  const uint64_t target = ResolveSeek(offset, origin, m_position, m_knownSize);
  if (target > kMaxDiskFileSize) ThrowVuxError(vuxErrTooLarge);
  return m_position = target;
}

size_t DiskFile::ReadFile(void* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t count = RetryInterrupted([&] {
      return pread(m_descriptor, static_cast<char*>(data) + done, size - done,
                   static_cast<off_t>(m_position + done));
    });
    if (count < 0) ThrowFromErrno(vuxErrRead);
    if (count == 0) break;
    done += static_cast<size_t>(count);
  }
  m_position += done;
  return done;
}

void DiskFile::CheckWritable(uint64_t position, uint64_t size) const {
  if (!EndsWithin(position, size, kMaxDiskFileSize)) ThrowVuxError(vuxErrTooLarge);
}

void DiskFile::WriteFile(const ByteSpan* pieces, size_t pieceCnt) {
  CheckWritable(m_position, GetTotalSize(pieces, pieceCnt));
  uint64_t position = m_position;
  for (UnwrittenPieces rest(pieces, pieceCnt); !rest.empty();) {
    const ssize_t count = RetryInterrupted(
        [&] { return rest.WriteSome(m_descriptor, static_cast<off_t>(position)); });
    if (count < 0) ThrowFromErrno(vuxErrWrite);
    if (count == 0) ThrowVuxError(vuxErrWrite);
    rest.Drop(static_cast<size_t>(count));
    position += static_cast<size_t>(count);
    m_knownSize = std::max(m_knownSize, position);
  }
  m_position = position;
}

void DiskFile::TrimFile(uint64_t length) {
  if (length > std::max(m_knownSize, kMaxDiskFileSize)) ThrowVuxError(vuxErrTooLarge);
  if (RetryInterrupted([&] { return ftruncate(m_descriptor, static_cast<off_t>(length)); }) != 0) {
    ThrowFromErrno(vuxErrAccessDenied);
  }
  m_knownSize = length;
  m_position = 0;
}

void DiskFile::FlushFileBuffers() {
  if (RetryInterrupted([&] { return fsync(m_descriptor); }) == 0) return;
  // EINVAL comes from a device that has nothing to wait for.
  if (platform::errnoGet() != EINVAL) ThrowFromErrno(vuxErrWrite);
}

}  // namespace vuxo
