// Exports that rewrite a file which is not open, and tell how far that has come.
#include <string>
#include <vector>

#include "source/api/arguments.h"
#include "source/api/call_lock.h"
#include "source/api/defrag_progress.h"
#include "source/api/file_utilities.h"
#include "source/api/registry.h"
#include "source/api/text_forms.h"
#include "source/file/index_path.h"
#include "source/foundation/files.h"
#include "source/rewrite/data_deletion.h"
#include "source/rewrite/rewrite_in_place.h"

using namespace vuxo;

namespace {

// The progress when the source is loaded, and when the temporary file is written.
constexpr double kLoaded = 0.09;
constexpr double kWritten = 0.9;

std::string RewritePathIn(Form form, const char* path) {
  std::string utf8Path = PathIn(form, path);
  if (form == Form::kA) NormalizeDriveLetter(utf8Path);
  return utf8Path;
}

// What a handle wrote to a file that has been replaced would be lost. Until the call is done,
// nobody opens it, under any spelling.
void HoldUnopened(PathHold& hold, const std::vector<std::string>& paths) {
  // One in memory is known by its name alone.
  if (FindOpenFile(paths.front()) != nullptr) ThrowVuxError(vuxErrAlreadyOpen);
  hold.Add(paths);
}

// The frame of a rewrite: it holds the call lock of a source that exists and is not open, and
// every path that it touches.
class RewriteCall {
 public:
  RewriteCall(Form form, const char* path, const char* tempPath)
      : m_path(RewritePathIn(form, path)),
        m_tempPath(RewritePathIn(form, tempPath)),
        m_guard(m_path) {
    HoldUnopened(m_hold, {m_path});
    m_version = GetFileVersion(m_path);
  }

  const std::string& path() const { return m_path; }
  const std::string& tempPath() const { return m_tempPath; }
  uint32_t version() const { return m_version; }

  // Comes before anything is touched.
  void HoldPaths() {
    const std::string indexPath = GetIndexPath(m_path);
    if (LeadToOneFile(m_tempPath, m_path) || LeadToOneFile(m_tempPath, indexPath)) {
      ThrowVuxError(vuxErrBadArgument);
    }
    // The index file is replaced too: it may not belong to another data file, and what lies at
    // the index path must give way, or the copy would be made for nothing.
    HoldUnopened(m_hold, {m_tempPath, indexPath});
    CheckApartFromOtherDataFiles(m_path);
    CheckRemovable(indexPath);
  }

  // A copy that the replacement makes beside the source is held like the rest.
  TakePath HoldCopyPath() {
    return [this](const std::string& copyPath) { return m_hold.TryAdd({copyPath}); };
  }

 private:
  std::string m_path;
  std::string m_tempPath;
  vuxFileLockGuard m_guard;
  PathHold m_hold;
  uint32_t m_version = 0;
};

// For a step that takes the progress of `path` from one value to another.
ProgressCallback PublishBetween(const std::string& path, double from, double to) {
  return [=](double fraction) { AdvanceProgress(path, from + fraction * (to - from)); };
}

void RewriteFile(RewriteCall& call, const vuxDataDeleteSpec* deletion) {
  call.HoldPaths();
  OpenOptions options;
  ProgressCallback onWriteProgress;
  if (StartProgress(call.path())) {
    options.onLoadProgress = PublishBetween(call.path(), 0.0, kLoaded);
    onWriteProgress = PublishBetween(call.path(), kLoaded, kWritten);
  }
  RewriteFileCore(
      call.path(), call.tempPath(), options,
      [&](vuxFile& source) { source.DefragmentTo(call.tempPath(), deletion, onWriteProgress); },
      call.HoldCopyPath());
  FinishProgress(call.path());
}

void FileDefragment(Form form, const char* path, const char* tempPath) {
  RewriteCall call(form, path, tempPath);
  RewriteFile(call, nullptr);
}

void FileDefragmentEx(Form form, const char* path, const char* tempPath, uint64_t, uint64_t,
                      uint64_t, uint64_t) {
  FileDefragment(form, path, tempPath);
}

void FileDataDelete(Form form, const char* path, const char* tempPath, const char* groupName,
                    const char* const* channelNames, int32_t channelCount, uint32_t fromEnd,
                    uint64_t count, uint8_t keepObjects, uint64_t, uint64_t, uint64_t, uint64_t) {
  if (form == Form::kA) {
    // Every text is converted before anything is checked, so one that cannot be converted comes
    // before an empty group name or a count of 0. The U form then does the rest.
    const std::string utf8Path = RewritePathIn(form, path);
    const std::string utf8TempPath = RewritePathIn(form, tempPath);
    const std::string utf8Group = ToUtf8(form, Required(groupName));
    const std::vector<std::string> names = NamesIn(form, channelNames, channelCount);
    std::vector<const char*> utf8Names;
    for (const std::string& name : names) utf8Names.push_back(name.c_str());
    FileDataDelete(Form::kU, utf8Path.c_str(), utf8TempPath.c_str(), utf8Group.c_str(),
                   utf8Names.data(), static_cast<int32_t>(utf8Names.size()), fromEnd, count,
                   keepObjects, 0, 0, 0, 0);
    return;
  }

  // As in the A form, which has converted them first, the paths come before everything else.
  if (path == nullptr || tempPath == nullptr) ThrowVuxError(vuxErrBadPath);
  vuxDataDeleteSpec deletion;
  deletion.groupName = ToUtf8(form, Required(groupName));
  if (deletion.groupName.empty()) ThrowVuxError(vuxErrBadArgument);
  if (count == 0) return;
  if (fromEnd > 1) ThrowVuxError(vuxErrBadArgument);

  deletion.channelNames = NamesIn(form, channelNames, channelCount);
  deletion.fromEnd = fromEnd == 1;
  deletion.count = count;
  deletion.keepObjects = keepObjects != 0;
  RewriteCall call(form, path, tempPath);
  RewriteFile(call, &deletion);
}

void FileFormatConvert(Form form, const char* path, const char* tempPath, uint32_t version,
                       const char* nameProperty) {
  const std::string replacementName = nameProperty != nullptr ? ToUtf8(form, nameProperty) : "";
  RewriteCall call(form, path, tempPath);
  if (call.version() == version) return;

  call.HoldPaths();
  OpenOptions options;
  options.renameUnique = true;
  RewriteFileCore(
      call.path(), call.tempPath(), options,
      [&](vuxFile& source) { source.ConvertFormat(call.tempPath(), version, replacementName); },
      call.HoldCopyPath());
}

}  // namespace

VUXO_TEXT_FORMS(VuxFileDefragmentU, VuxFileDefragmentA, 2, FileDefragment)
VUXO_TEXT_FORMS(VuxFileDefragmentExU, VuxFileDefragmentExA, 6, FileDefragmentEx)
VUXO_TEXT_FORMS(VuxFileDataDeleteU, VuxFileDataDeleteA, 12, FileDataDelete)
VUXO_TEXT_FORMS(VuxFileFormatConvertU, VuxFileFormatConvertA, 4, FileFormatConvert)

void VuxFileSetDefragmentProgressSwitch(bool on) { SetProgressSwitch(on); }
VUXO_TWIN(VuxFileSetDefragmentProgressSwitch, 1)

void VuxFileGetDefragmentProgress(const char* path, double* progress) {
  const std::string utf8Path = PathIn(Form::kU, path);
  Required(progress);
  if (const std::optional<double> fraction = TakeProgress(utf8Path)) *progress = *fraction;
}
VUXO_TWIN(VuxFileGetDefragmentProgress, 2)
