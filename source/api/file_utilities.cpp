/*
 * Answers two questions about a data file named by path: which version it has, and whether it has
 * so many segments that defragmenting is due. Both rest on lead-ins, the fixed-size headers at the
 * start of segments. The version comes from the open file if there is one, else from the first
 * lead-in on disk. The other answer comes from stepping from lead-in to lead-in until a limit is
 * exceeded or the walk ends.
 */
#include "source/api/file_utilities.h"

#include <array>

#include "source/api/arguments.h"
#include "source/api/call_lock.h"
#include "source/api/registry.h"
#include "source/api/text_forms.h"
#include "source/file/file.h"
#include "source/foundation/files.h"

namespace vuxo {
namespace {

// None when the file ends before the lead-in does.
std::optional<vuxLeadIn> ReadLeadIn(vuxFileHandle& file, uint64_t position) {
  std::array<uint8_t, kLeadInSize> bytes{};
  file.SetFilePointer(static_cast<int64_t>(position), vuxSeekFromStart);
  // A short read is no error at this level; the callers choose one. HasTooManySgmts raises
  // vuxErrRead and GetFileVersion raises vuxErrDamaged.
  if (file.ReadFile(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  vuxLeadIn leadIn;
  leadIn.InitFromBufOrThrow(bytes.data());
  return leadIn;
}

// Walks the index file if it is open, else the data file, no further than the answer needs.
bool HasTooManySgmts(vuxFileHandle& data, vuxFileHandle& index, const FragmentationLimits& limits) {
  const uint64_t dataSize = data.GetFileSize();
  if (limits.IsTooSmallToMatter(dataSize)) return false;
  const uint64_t indexSize = index.IsOpen() ? index.GetFileSize() : 0;
  const uint64_t walkedSize = index.IsOpen() ? indexSize : dataSize;

  uint64_t position = 0;
  // The count starts at 1 because the lead-in about to be read is itself a segment. Each round
  // moves at least one lead-in forward, so the walk ends.
  for (uint64_t sgmtCnt = 1;; ++sgmtCnt) {
    const std::optional<vuxLeadIn> leadIn = ReadLeadIn(index.IsOpen() ? index : data, position);
    if (!leadIn) ThrowVuxError(vuxErrRead);
    // Tested before the limit, so a segment with this flag gives no even when its count would
    // exceed the limit.
    if (leadIn->Has(kTocPelkoRawData)) return false;
    if (limits.IsExceeded(sgmtCnt, dataSize, indexSize)) return true;
    if (leadIn->nextSgmtOffset == kOpenSegment) return false;

    position += kLeadInSize;
    // An index file leaves out the raw data, so its next lead-in stands where the raw data would
    // begin.
    const uint64_t step = index.IsOpen() ? leadIn->rawDataOffset : leadIn->nextSgmtOffset;
    // Comparing with the bytes that remain avoids a sum that could wrap, and the first test keeps
    // the subtraction from wrapping. With a size of 1000 and a position of 228, a step of 772 ends
    // the walk and one of 700 leads to 928.
    if (position >= walkedSize || step >= walkedSize - position) return false;
    position += step;
  }
}

void CloseIfOpen(vuxFileHandle& file) {
  if (file.IsOpen() && !file.CloseHandle()) ThrowVuxError(vuxErrClose);
}

void FileVersionGet(Form form, const char* path, uint32_t* version) {
  const std::string utf8Path = PathIn(form, path);
  // The guard takes no lock for an empty path, so that is refused first.
  if (utf8Path.empty()) ThrowVuxError(vuxErrBadPath);
  Required(version);
  const vuxFileLockGuard guard(utf8Path);
  *version = GetFileVersion(utf8Path);
}

void IsDefragmentNeededExport(Form form, const char* path, uint8_t* needed, uint64_t minFileSize,
                              double maxIndexRatio, uint64_t maxSegments) {
  Required(needed);
  *needed = IsDefragmentNeeded(PathIn(form, path), {minFileSize, maxIndexRatio, maxSegments});
}

}  // namespace

uint32_t GetFileVersion(const std::string& path) {
  if (path.empty()) ThrowVuxError(vuxErrBadPath);
  if (const vuxFile* file = FindOpenFile(path)) return file->GetVersion();
  const std::optional<vuxLeadIn> leadIn = ReadLeadIn(*OpenDiskFile(path, vuxOpenModeRead), 0);
  if (!leadIn) ThrowUnlogged(vuxErrDamaged);
  return leadIn->version;
}

bool IsDefragmentNeeded(std::string path, const FragmentationLimits& limits) {
  CheckFilePath(path);
  NormalizeDriveLetter(path);
  if (!FileExists(path)) ThrowVuxError(vuxErrFileNotFound);

  const auto data = OpenDiskFile(path, vuxOpenModeRead);
  const auto index = NewVuxFileHandle();
  static_cast<void>(index->CreateFile(GetIndexPath(path), vuxOpenModeRead));  // it may be missing
  // The answer is held back until both files are closed, so a failed close raises instead.
  const bool needed = HasTooManySgmts(*data, *index, limits);
  CloseIfOpen(*data);
  CloseIfOpen(*index);
  return needed;
}

}  // namespace vuxo

using namespace vuxo;

VUXO_TEXT_FORMS(VuxFileVersionGetU, VuxFileVersionGetA, 2, FileVersionGet)
VUXO_TEXT_FORMS(VuxIsDefragmentNeededU, VuxIsDefragmentNeededA, 5, IsDefragmentNeededExport)
