#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "source/file/file_locks.h"
#include "source/file/file_objects.h"
#include "source/file/fragmentation.h"
#include "source/file/segment_chain.h"
#include "source/file/segment_layout.h"

namespace vuxo {

class vuxSgmt;
struct LoadOptions;
struct LoadResult;
struct vuxDataDeleteSpec;

// Told the fraction of some work that is done.
using ProgressCallback = std::function<void(double fraction)>;

struct OpenOptions {
  uint32_t mode = vuxOpenModeRead;
  uint32_t flags = 0;
  uint32_t version = vuxVersion4713;  // for a new or empty file
  bool renameUnique = false;          // a stored rename to a path that is taken gets a number
  const FileOpenInfo* info = nullptr;
  std::optional<FragmentationLimits> fragmentationLimits;
  ProgressCallback onLoadProgress;  // starts over when the index file turns out to be stale
};

// One open data file with its index file, shared by every handle on its path. It has no lock for
// its own state: its users hold the call lock of that path.
class vuxFile {
 public:
  vuxFile();
  vuxFile(const vuxFile&) = delete;
  vuxFile& operator=(const vuxFile&) = delete;
  // Closes quietly, without completing the last segment.
  ~vuxFile();

  // ---- Opening and closing ---------------------------------------------------------------------

  // Opens or creates the file and loads the metadata of all its segments: from the index file,
  // unless that is stale, or missing and then built. After a failure the object is of no more use.
  // Until CompleteOpen, the open may still be refused: it has destroyed nothing that was there, and
  // the destruction of the object takes away what it has put on disk.
  void Open(const std::string& path, const OpenOptions& options);

  // Call once nothing else can refuse the open. Only now is a replaced file emptied, and does an
  // index file that belongs to no data give way to the new one; without one, the file goes on
  // without an index. Raises only when the replaced file cannot be emptied, which leaves it as it
  // was: the open is then refused like any other.
  void CompleteOpen();

  // Checks a further opener, and makes a file that was opened for reading writable for it.
  void Reopen(uint32_t mode, uint32_t flags);

  // Completes the last segment, waits for the device, closes both files and removes those that
  // are empty. Only destruction may follow, whether it raises or not.
  void Close();

  // ---- What it is ------------------------------------------------------------------------------

  const std::string& path() const { return m_dataPath; }
  uint32_t GetVersion() const { return m_version; }
  bool IsVersionAtLeast(uint32_t version) const { return m_version >= version; }
  ByteOrder order() const { return m_order; }
  bool isIndexStale() const { return m_indexStale; }
  bool isFragmented() const { return m_fragmented; }  // by the limits given to Open

  vuxFileHandle& data() const { return *m_chain.data; }
  uint64_t dataSize() const { return m_chain.end().dataSize; }
  bool isAdvStorage() const { return data().type() == vuxFileHandleAdv; }
  bool isInMemory() const { return data().type() == vuxFileHandleInMemory; }

  // The file's name without folder and extension. On disk it is empty unless the path has both.
  std::string GetFileTitle() const;

  FileObjects& objects() { return m_objs; }
  const FileObjects& objects() const { return m_objs; }
  bool HasRawData() const;

  // Raises what keeps a buffer, advanced or not, from changing the file.
  void CheckChangeable(bool byAdvBuffer) const;
  // The same for completing the last segment, which touches only what this open has written.
  void CheckCompletable() const;

  // Minimum buffer sizes set on groups and on the file object.
  uint32_t minBufSizeCounter() const { return m_minBufSizeCounter; }
  void CountMinBufSize() { ++m_minBufSizeCounter; }

  // ---- Writing ---------------------------------------------------------------------------------

  SegmentChain& chain() { return m_chain; }

  // The layout of the last segment. A new segment may go on using its object list only when it was
  // written through this open.
  SegmentLayout& layout() { return m_layout; }
  bool isFirstWrite() const { return m_firstWrite; }

  // Takes `layout` as that of a segment just written and leaves the one before in its place.
  void SwapLayout(SegmentLayout& layout) noexcept;

  // Call when the data file has changed: an index file that is not in use must not outlast that,
  // or it might one day pass for the index of different data.
  void DiscardUnusedIndex() noexcept;

  // ---- Advanced I/O (source/file/overwrite.cpp) ------------------------------------------------

  // Writes raw data at a position up to the end of the file, and counts the chunks that it adds.
  void WriteDataAt(uint64_t position, ByteSpan bytes);

  // Counts the raw data of the last segment, if it is ours, including a short last chunk.
  void UpdateAdvChunkCounts();

  // Writes a segment header over part of the file. The segment before now ends there, and the new
  // one reaches to the next that is intact. Without such a one, the file now ends with the header.
  void WriteHeaderAt(uint64_t position, vuxLeadIn leadIn, ByteBuffer& header);

  // Cuts the data file. Only Close may follow.
  void TruncateData(uint64_t length);

  // ---- Buffers (source/buffer/file_buffers.cpp) ------------------------------------------------

  vuxSgmt& NewSgmt(bool adv, bool readOnly);
  void DeleteSgmt(vuxSgmt& sgmt) noexcept;
  const std::vector<std::unique_ptr<vuxSgmt>>& sgmts() const { return m_sgmts; }

  // The buffer that has renames which are not flushed yet, or null.
  vuxSgmt* claimingSgmt() const { return m_claimingSgmt; }
  void SetClaimingSgmt(vuxSgmt* sgmt) { m_claimingSgmt = sgmt; }

  void MarkSgmtsOutdated() noexcept;
  // Groups have gone or have new names.
  void RequestIterRebuild() noexcept;
  // Gives every buffer object the path of its file object.
  void ReKeyBufferObjs(ReKeyTransaction& transaction);

  // ---- Rewriting (source/rewrite/) -------------------------------------------------------------
  // Both write a second data file of one segment and leave this one as it is on disk. They change
  // its objects, so the file must have no buffers, and only Close may follow.

  // With all values when `deletion` is null.
  void DefragmentTo(const std::string& targetPath, const vuxDataDeleteSpec* deletion,
                    const ProgressCallback& onProgress);

  // A version that does not exist raises vuxErrVersionTooNew.
  void ConvertFormat(const std::string& targetPath, uint32_t version,
                     const std::string& replacementName);

 private:
  // source/file/file_open.cpp
  void OpenDataFile(const OpenOptions& options);
  bool MakesNewDiskFile() const;
  void StartEmptyFile(const OpenOptions& options);
  void LoadAllSgmts(const OpenOptions& options);
  bool CloseHandles() noexcept;
  // Closes the index file and takes back what this open has written there. False when the close
  // failed.
  bool TakeBackIndexWork() noexcept;

  // source/file/index_file.cpp
  bool DecideIndexUse(uint32_t flags) const;
  std::unique_ptr<vuxFileHandle> OpenIndexFile(uint32_t mode, bool wasMissing = false) const;
  void StartIndexFile();
  LoadResult LoadWithIndex(const LoadOptions& options);
  LoadResult CreateIndexFile(LoadOptions options, bool isThere);

  // source/file/overwrite.cpp
  void MakeRoomForRawData(uint64_t position, uint64_t end);
  void Reload(uint64_t dataSize, std::optional<uint64_t> untouchedFrom);

  std::string m_dataPath;
  std::string m_indexPath;
  uint32_t m_mode = vuxOpenModeRead;
  uint32_t m_version = 0;
  ByteOrder m_order = ByteOrder::kLittle;

  SegmentChain m_chain;
  FileObjects m_objs{this};
  SegmentLayout m_layout;

  bool m_isOpen = false;  // by CompleteOpen
  // What Open has put on disk, for a refused open to take away again, and what it leaves to
  // CompleteOpen.
  bool m_madeDataFile = false;
  bool m_emptiesData = false;  // a replaced file, whose values are still there
  // kMade: a new index file; kFilled: one that was there and empty; kReplace: one that was there
  // and is to be started anew.
  enum class IndexWork { kNone, kMade, kFilled, kReplace };
  IndexWork m_indexWork = IndexWork::kNone;
  bool m_indexStale = false;
  bool m_hasUnusedIndex = false;
  bool m_fragmented = false;
  bool m_lastSgmtIncomplete = false;
  bool m_firstWrite = true;
  bool m_adv = false;  // a handle with vuxOpenFlagAdv has been opened
  uint32_t m_minBufSizeCounter = 0;

  std::shared_ptr<vuxFileLocks> m_locks = std::make_shared<vuxFileLocks>();
  vuxSgmt* m_claimingSgmt = nullptr;
  std::vector<std::unique_ptr<vuxSgmt>> m_sgmts;
};

}  // namespace vuxo
