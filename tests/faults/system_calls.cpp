#include "tests/faults/system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

#include "source/foundation/scope_guard.h"

extern "C" {
void* __real_malloc(size_t size);
int __real_open64(const char* path, int flags, ...);
int __real_close(int fd);
ssize_t __real_pread64(int fd, void* bytes, size_t size, off64_t offset);
ssize_t __real_pwrite64(int fd, const void* bytes, size_t size, off64_t offset);
int __real_ftruncate64(int fd, off64_t size);
int __real_fsync(int fd);
int __real_fstat64(int fd, struct stat64* status);
int __real_remove(const char* path);
int __real_rename(const char* from, const char* to);
FILE* __real_fopen64(const char* path, const char* mode);
int __real_fclose(FILE* stream);
int __real_stat64(const char* path, struct stat64* status);
int __real_lstat64(const char* path, struct stat64* status);
int __real_access(const char* path, int mode);
ssize_t __real_readlink(const char* path, char* target, size_t size);
}

namespace vuxo::test {

System gSystem;

namespace {

std::map<int, std::string> gPaths;  // by descriptor, also of files opened before recording
bool gWasCutShort = false;          // so the rest of that write must fail

bool Fails(Resource resource, std::string_view call = {}) {
  Fault* fault = gSystem.fault;
  if (fault == nullptr || fault->resource != resource) return false;
  if (!gSystem.faultyCall.empty() && call != gSystem.faultyCall) return false;
  const bool fails = fault->hasStruck ? fault->persists : fault->usesBefore-- == 0;
  fault->hasStruck = fault->hasStruck || fails;
  if (fails) errno = GetErrorNumber(resource);
  return fails;
}

bool FileCallFails(std::string_view call) { return Fails(Resource::kFiles, call); }

void Record(FileChange::Kind kind, const char* path, uint64_t offset = 0,
            std::string_view bytes = {}) {
  if (gSystem.changes) gSystem.changes->push_back({kind, path, offset, std::string(bytes)});
}

const char* GetPath(int fd) { return gSystem.changes ? gPaths.at(fd).c_str() : ""; }

ssize_t Write(int fd, std::string_view bytes, off64_t offset) {
  if (std::exchange(gWasCutShort, false)) {
    errno = ENOSPC;
    return -1;
  }
  if (FileCallFails("write")) {
    if (bytes.size() < 2) return -1;
    gWasCutShort = true;
  }
  if (gWasCutShort || gSystem.halvesTransfers) bytes = bytes.substr(0, (bytes.size() + 1) / 2);
  Record(FileChange::kWrite, GetPath(fd), static_cast<uint64_t>(offset), bytes);
  return __real_pwrite64(fd, bytes.data(), bytes.size(), offset);
}

void RememberPath(int fd, const char* path) {
  // This allocation is not the library's.
  Fault* const fault = std::exchange(gSystem.fault, nullptr);
  const ScopeGuard resume([&] { gSystem.fault = fault; });
  gPaths[fd] = path;
}

std::string_view GetFolder(std::string_view path) { return path.substr(0, path.rfind('/')); }

}  // namespace

extern "C" {

void* __wrap_malloc(size_t size) {
  return Fails(Resource::kMemory) ? nullptr : __real_malloc(size);
}

int __wrap_open64(const char* path, int flags, ...) {
  const int fd = FileCallFails("open") ? -1 : __real_open64(path, flags, 0600);
  if (fd < 0) return fd;
  ++gSystem.openFileCnt;
  RememberPath(fd, path);
  if ((flags & O_CREAT) != 0) Record(FileChange::kCreate, path);
  if ((flags & O_TRUNC) != 0) Record(FileChange::kResize, path, 0);
  return fd;
}

// Even a close that fails releases its descriptor.
int __wrap_close(int fd) {
  --gSystem.openFileCnt;
  gPaths.erase(fd);
  const int result = __real_close(fd);
  return FileCallFails("close") ? -1 : result;
}

ssize_t __wrap_pread64(int fd, void* bytes, size_t size, off64_t offset) {
  if (gSystem.readSizes) gSystem.readSizes->push_back(size);
  if (gSystem.halvesTransfers) size = (size + 1) / 2;
  return FileCallFails("pread") ? -1 : __real_pread64(fd, bytes, size, offset);
}

ssize_t __wrap_pwrite64(int fd, const void* bytes, size_t size, off64_t offset) {
  return Write(fd, {static_cast<const char*>(bytes), size}, offset);
}

ssize_t __wrap_pwritev64(int fd, const iovec* pieces, int count, off64_t offset) {
  std::string bytes;
  {
    // This allocation is not the library's.
    Fault* const fault = std::exchange(gSystem.fault, nullptr);
    const ScopeGuard resume([&] { gSystem.fault = fault; });
    for (int i = 0; i < count; ++i) {
      bytes.append(static_cast<const char*>(pieces[i].iov_base), pieces[i].iov_len);
    }
  }
  return Write(fd, bytes, offset);
}

int __wrap_ftruncate64(int fd, off64_t size) {
  if (FileCallFails("ftruncate")) return -1;
  Record(FileChange::kResize, GetPath(fd), static_cast<uint64_t>(size));
  return __real_ftruncate64(fd, size);
}

int __wrap_fsync(int fd) {
  if (gSystem.onSync) std::exchange(gSystem.onSync, nullptr)();
  if (FileCallFails("fsync") || __real_fsync(fd) != 0) return -1;
  Record(FileChange::kSync, GetPath(fd));
  return 0;
}

int __wrap_fstat64(int fd, struct stat64* status) {
  return FileCallFails("fstat") ? -1 : __real_fstat64(fd, status);
}

int __wrap_remove(const char* path) {
  if (gSystem.onRemove) std::exchange(gSystem.onRemove, nullptr)();
  if (FileCallFails("remove") || __real_remove(path) != 0) return -1;
  Record(FileChange::kRemove, path);
  return 0;
}

int __wrap_rename(const char* from, const char* to) {
  if (gSystem.separatesFolders && GetFolder(from) != GetFolder(to)) {
    errno = EXDEV;
    return -1;
  }
  if (gSystem.keepsTakenNames && __real_access(to, F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  if (FileCallFails("rename") || __real_rename(from, to) != 0) return -1;
  Record(FileChange::kRename, from, 0, to);
  return 0;
}

FILE* __wrap_fopen64(const char* path, const char* mode) {
  FILE* stream = FileCallFails("fopen") ? nullptr : __real_fopen64(path, mode);
  if (stream != nullptr) ++gSystem.openFileCnt;
  return stream;
}

int __wrap_fclose(FILE* stream) {
  --gSystem.openFileCnt;
  const int result = __real_fclose(stream);
  return FileCallFails("fclose") ? EOF : result;
}

int __wrap_stat64(const char* path, struct stat64* status) {
  return FileCallFails("stat") ? -1 : __real_stat64(path, status);
}

int __wrap_lstat64(const char* path, struct stat64* status) {
  return FileCallFails("lstat") ? -1 : __real_lstat64(path, status);
}

int __wrap_access(const char* path, int mode) {
  return FileCallFails("access") ? -1 : __real_access(path, mode);
}

ssize_t __wrap_readlink(const char* path, char* target, size_t size) {
  return FileCallFails("readlink") ? -1 : __real_readlink(path, target, size);
}

}  // extern "C"
}  // namespace vuxo::test
