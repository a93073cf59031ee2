// Exports that open a file, on disk or in memory.
#include "source/api/handle_call.h"
#include "source/api/registry.h"
#include "source/api/text_forms.h"
#include "source/foundation/files.h"
#include "source/foundation/scope_guard.h"

using namespace vuxo;

namespace {

// The name under which a file is opened and registered.
std::string SettleFileName(std::string path, uint32_t mode, uint32_t flags) {
  NormalizeDriveLetter(path);
  if (mode > vuxOpenModeRead) return path;
  const bool creates = mode == vuxOpenModeReplace || mode == vuxOpenModeCreateNew;
  const bool keep = creates ? (flags & vuxOpenFlagKeepPath) != 0 : !IsFileMissing(path);
  return keep ? path : MakeLockKey(path);
}

vuxFile& JoinOpenFile(vuxFile& file, const OpenOptions& options) {
  if ((options.flags & vuxOpenFlagNotOpen) != 0) ThrowVuxError(vuxErrAlreadyOpen);
  file.Reopen(options.mode, options.flags);
  return file;
}

// A new open file, registered, with what it holds of the disk: nothing when it is in memory.
struct NewOpenFile {
  vuxFile& file;
  PathHold* hold;
};

// A file is held on disk from before its open touches it until its close is done, so that no
// other call takes it under another spelling meanwhile.
NewOpenFile OpenNewFile(const std::string& path, const OpenOptions& options) {
  const bool isOnDisk = (options.flags & vuxOpenFlagInMemory) == 0;
  const std::vector<std::string> paths{path, GetIndexPath(path)};
  PathHold hold;
  if (isOnDisk) hold.Add(paths);
  auto owned = std::make_unique<vuxFile>();  // a refused open goes before the hold
  vuxFile& file = *owned;
  file.Open(path, options);
  // What the open has made is there now, and may have further names.
  if (isOnDisk) hold.Add(paths);
  PathHold& registered = RegisterFile(std::move(owned), std::move(hold));
  return {file, isOnDisk ? &registered : nullptr};
}

// A file stays registered only while it has a handle, and only a handle makes a new open done. If
// that still fails, the handle is taken back before the caller has seen it.
uint32_t IssueHandle(vuxFileLockGuard& guard, vuxFile& file, const OpenOptions& options,
                     bool isNewOpen) {
  const ScopeGuard dropUnusedFile([&] {
    if (file.sgmts().empty()) UnregisterFile(file);
  });
  vuxSgmt& sgmt =
      file.NewSgmt((options.flags & vuxOpenFlagAdv) != 0, options.mode == vuxOpenModeRead);
  ScopeGuard dropSgmt([&] { file.DeleteSgmt(sgmt); });
  const uint32_t handle = guard.AddHandle(sgmt);
  ScopeGuard dropHandle([&] { guard.Release(handle); });
  if (isNewOpen) file.CompleteOpen();
  dropHandle.Dismiss();
  dropSgmt.Dismiss();
  return handle;
}

uint32_t GetOpenStatus(const vuxFile& file, bool isNewOpen) {
  uint32_t status = 0;
  if (file.isIndexStale()) status |= vuxOpenStatusIndexStale;
  if (isNewOpen && file.isFragmented()) status |= vuxOpenStatusFragmented;
  return status;
}

// Returns the vuxOpenStatus bits.
uint32_t FileOpenImpl(const std::string& givenPath, const OpenOptions& options, uint32_t* handle) {
  CheckFilePath(givenPath);
  *Required(handle) = vuxNoId;

  vuxFileLockGuard guard(givenPath);
  const std::string path = SettleFileName(givenPath, options.mode, options.flags);
  if (vuxFile* const alreadyOpen = FindOpenFile(path)) {
    *handle = IssueHandle(guard, JoinOpenFile(*alreadyOpen, options), options, false);
    return GetOpenStatus(*alreadyOpen, false);
  }
  const NewOpenFile opened = OpenNewFile(path, options);
  *handle = IssueHandle(guard, opened.file, options, true);
  // An index file that has only now taken the place of what was there is held by its name
  // already; its inode is for the links that may yet be made to it. It is too late to refuse.
  if (opened.hold != nullptr) TryQuietly([&] { opened.hold->Add(GetIndexPath(path)); });
  return GetOpenStatus(opened.file, true);
}

OpenOptions MakeOptions(uint32_t mode, uint32_t flags, uint32_t version) {
  OpenOptions options;
  options.mode = mode;
  options.flags = flags;
  options.version = version;
  return options;
}

void FileOpenEx(Form form, const char* path, uint32_t mode, uint32_t flags, uint32_t version,
                uint32_t* handle) {
  FileOpenImpl(PathIn(form, path), MakeOptions(mode, flags, version), handle);
}

void FileOpen(Form form, const char* path, uint32_t mode, uint32_t flags, uint32_t* handle) {
  FileOpenEx(form, path, mode, flags, vuxVersion4712, handle);
}

void FileOpenExFileInfo(Form form, const char* path, uint32_t mode, uint32_t flags,
                        uint32_t version, uint32_t* handle, uint32_t* fileInfo,
                        uint64_t minDataSize, double maxIndexRatio, uint64_t maxSegments) {
  const std::string utf8Path = PathIn(form, path);
  Required(fileInfo);
  OpenOptions options = MakeOptions(mode, flags, version);
  options.fragmentationLimits.emplace(minDataSize, maxIndexRatio, maxSegments);
  *fileInfo = FileOpenImpl(utf8Path, options, handle);
}

// The disk file that an in-memory file starts as a copy of.
std::string FindDiskFile(const std::string& givenPath) {
  CheckFilePath(givenPath);
  std::string path = SettleFileName(givenPath, vuxOpenModeRead, 0);
  if (!FileExists(path)) ThrowVuxError(vuxErrFileNotFound);
  return path;
}

void FileOpenInMem(Form form, const char* name, bool fromDiskFile, const char* source,
                   uint64_t sourceLength, uint32_t* handle) {
  const std::string utf8Name = PathIn(form, name);
  const std::string diskPath = fromDiskFile ? FindDiskFile(ToUtf8(form, Required(source))) : "";
  const FileOpenInfo info{fromDiskFile, fromDiskFile ? diskPath.c_str() : source, sourceLength};

  constexpr uint32_t kFlags = vuxOpenFlagInMemory | vuxOpenFlagIndexIfExists | vuxOpenFlagBigEndian;
  OpenOptions options = MakeOptions(vuxOpenModeCreateNew, kFlags, vuxVersion4713);
  options.info = &info;
  FileOpenImpl(utf8Name, options, handle);
}

}  // namespace

VUXO_TEXT_FORMS(VuxFileOpenU, VuxFileOpenA, 4, FileOpen)
VUXO_TEXT_FORMS(VuxFileOpenExU, VuxFileOpenExA, 5, FileOpenEx)
VUXO_TEXT_FORMS(VuxFileOpenExFileInfoU, VuxFileOpenExFileInfoA, 9, FileOpenExFileInfo)
VUXO_TEXT_FORMS(VuxFileOpenInMemU, VuxFileOpenInMemA, 5, FileOpenInMem)
