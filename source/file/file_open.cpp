// The beginning and the end of an open file.
#include <utility>

#include "platform/error_number.h"
#include "source/file/index_path.h"
#include "source/file/segment_loader.h"
#include "source/foundation/files.h"
#include "source/foundation/scope_guard.h"
#include "source/foundation/text.h"

namespace vuxo {
namespace {

ByteOrder GetRequestedOrder(uint32_t flags) {
  return (flags & vuxOpenFlagBigEndian) != 0 ? ByteOrder::kBig : ByteOrder::kLittle;
}

void CheckFormat(uint32_t version, ByteOrder order, uint32_t flags) {
  ThrowIfError(CheckVersion(version));
  if (order == ByteOrder::kBig && version < vuxVersion4713) ThrowVuxError(vuxErrLayout);
  if ((flags & vuxOpenFlagAdvHandle) != 0 && order != ByteOrder::kBig) {
    ThrowVuxError(vuxErrAdvNeedsBigEndian);
  }
}

bool StartsAfresh(uint32_t mode) {
  return mode == vuxOpenModeReplace || mode == vuxOpenModeCreateNew;
}

bool MayCreate(uint32_t mode) { return mode == vuxOpenModeOpenOrCreate || StartsAfresh(mode); }

// What the close of a storage leaves of its file. Those that the open has made are followed
// through links.
enum class Leftover { kKeep, kRemoveIfEmpty, kRemoveMade, kRemoveMadeIfEmpty, kEmpty };

// False when the close failed.
bool CloseStorage(std::unique_ptr<vuxFileHandle>& owner, const std::string& path,
                  Leftover leftover) noexcept {
  const std::unique_ptr<vuxFileHandle> storage = std::move(owner);
  if (!storage || !storage->IsOpen()) return true;
  const bool isMade = leftover == Leftover::kRemoveMade || leftover == Leftover::kRemoveMadeIfEmpty;
  const bool ifEmpty =
      leftover == Leftover::kRemoveIfEmpty || leftover == Leftover::kRemoveMadeIfEmpty;
  const bool remove = leftover == Leftover::kRemoveMade || (ifEmpty && storage->IsEmptyDiskFile());
  if (leftover == Leftover::kEmpty) TryQuietly([&] { storage->TrimFile(0); });
  const bool closed = storage->CloseHandle();
  if (remove) TryQuietly([&] { isMade ? RemoveMadeFile(path) : void(RemoveFile(path)); });
  return closed;
}

}  // namespace

void vuxFile::Open(const std::string& path, const OpenOptions& options) {
  if (options.mode > vuxOpenModeRead) ThrowVuxError(vuxErrBadArgument);
  m_dataPath = path;
  m_indexPath = GetIndexPath(path);
  m_mode = options.mode;
  // A file in memory has no disk file to share, and one that is neither there nor to be made is
  // simply not found, whatever lies beside it.
  const bool isOnDisk = (options.flags & vuxOpenFlagInMemory) == 0;
  if (isOnDisk && (MayCreate(m_mode) || !IsFileMissing(m_dataPath))) {
    CheckApartFromOtherDataFiles(m_dataPath);
  }
  OpenDataFile(options);
  // Only now is there a file for the index path to lead to, if the open has made it.
  if (isOnDisk) CheckIndexIsNotDataFile(m_dataPath);

  if (!m_emptiesData && data().GetFileSize() != 0) LoadAllSgmts(options);
  if (m_version == 0) {
    StartEmptyFile(options);
  } else {
    CheckFormat(m_version, m_order, options.flags);
  }
}

void vuxFile::CompleteOpen() {
  // A failed cut leaves the file as it was, so the open can still be refused.
  if (m_emptiesData && !TryQuietly([&] { data().TrimFile(0); })) {
    ThrowFromErrno(vuxErrFileOperation);
  }
  m_emptiesData = false;
  // A new file inherits no index: what lies at its index path, a link to nothing too, gives way.
  if (MakesNewDiskFile() && m_indexWork != IndexWork::kMade) {
    TryQuietly([&] { RemoveFile(m_indexPath); });
  }
  if (m_indexWork == IndexWork::kReplace) {
    // What is in the way may be a link to nothing, and the file is then made where it leads.
    TryQuietly([&] { m_chain.index = OpenIndexFile(vuxOpenModeReplace, !MayExist(m_indexPath)); });
    m_indexWork = IndexWork::kNone;
  }
  // An in-memory file has no business with whatever lies on disk under its name.
  m_hasUnusedIndex = !m_chain.index && !data().IsPartial() && !isInMemory();
  if (isAdvStorage()) DiscardUnusedIndex();
  m_isOpen = true;
}

void vuxFile::OpenDataFile(const OpenOptions& options) {
  m_chain.data = NewVuxFileHandle(options.flags, options.info);
  const bool createsNew = m_mode == vuxOpenModeCreateNew && !isInMemory();
  const bool isMissing = !isInMemory() && MayCreate(m_mode) && IsFileMissing(m_dataPath);
  if (createsNew && !isMissing) ThrowVuxError(vuxErrFileOperation);
  m_madeDataFile = isMissing;
  // A request that is going to be refused must not make or empty the file first.
  if (StartsAfresh(m_mode) || isMissing) {
    CheckFormat(options.version, GetRequestedOrder(options.flags), options.flags);
  }
  // A replaced disk file is emptied only by CompleteOpen: until then, its values are all there.
  const bool defersEmptying = m_mode == vuxOpenModeReplace && !isInMemory() && !data().IsPartial();
  if (!data().CreateFile(m_dataPath, defersEmptying ? vuxOpenModeOpenOrCreate : m_mode)) {
    if (isMissing) TryQuietly([&] { RemoveMadeFile(m_dataPath); });  // made, maybe, not measured
    ThrowFromErrno(vuxErrFileOperation);
  }
  m_emptiesData = defersEmptying && data().GetFileSize() != 0;
}

bool vuxFile::MakesNewDiskFile() const {
  return m_mode == vuxOpenModeCreateNew && !isInMemory() && !data().IsPartial();
}

void vuxFile::StartEmptyFile(const OpenOptions& options) {
  if (m_mode == vuxOpenModeRead) ThrowVuxError(vuxErrDamaged);
  m_version = options.version;
  m_order = GetRequestedOrder(options.flags);
  CheckFormat(m_version, m_order, options.flags);  // before an index file is started
  if (DecideIndexUse(options.flags)) StartIndexFile();
}

void vuxFile::LoadAllSgmts(const OpenOptions& options) {
  LoadOptions load;
  load.dataSize = data().GetFileSize();
  load.renameUnique = options.renameUnique;
  load.onProgress = options.onLoadProgress;
  LoadResult loaded =
      DecideIndexUse(options.flags) ? LoadWithIndex(load) : LoadFromDataFile(*this, load);
  if (data().IsPartial()) data().TrimFile(loaded.end.dataSize);

  m_objs = std::move(loaded.objects);
  m_layout = std::move(loaded.layout);
  m_chain.SetEnd(loaded.end);
  m_version = loaded.version;
  m_order = loaded.end.order;
  m_lastSgmtIncomplete = loaded.lastSgmtIncomplete;
  if (const auto& limits = options.fragmentationLimits) {
    const uint64_t indexSize = m_chain.index ? loaded.end.indexSize : 0;
    m_fragmented = limits->IsExceeded(loaded.plainSgmtCnt, load.dataSize, indexSize);
  }
}

void vuxFile::Reopen(uint32_t mode, uint32_t flags) {
  if (StartsAfresh(mode)) ThrowVuxError(vuxErrAlreadyOpen);
  if (mode > vuxOpenModeRead) ThrowVuxError(vuxErrBadArgument);
  if (isAdvStorage() != ((flags & vuxOpenFlagAdvHandle) != 0)) {
    ThrowVuxError(vuxErrStorageKindDiffers);
  }
  if (m_adv && (flags & vuxOpenFlagAdv) != 0) ThrowVuxError(vuxErrAdvConflict);
  if (mode == vuxOpenModeRead || m_mode != vuxOpenModeRead) return;

  if (!data().CreateFile(m_dataPath, vuxOpenModeReadWrite)) ThrowFromErrno(vuxErrFileOperation);
  if (m_chain.index && !m_chain.index->CreateFile(m_indexPath, vuxOpenModeReadWrite)) {
    m_chain.index.reset();
    m_hasUnusedIndex = true;
  }
  m_mode = vuxOpenModeReadWrite;
}

void vuxFile::Close() {
  if (m_mode != vuxOpenModeRead) {
    SegmentChain::Transaction transaction(m_chain);
    m_chain.FlushNextSgmtOffset();
    transaction.Commit();
    m_chain.FlushToDevice();
  }
  if (!CloseHandles()) ThrowVuxError(vuxErrClose);
}

bool vuxFile::CloseHandles() noexcept {
  // A refused open leaves the folder as it found it: what it has made goes, and nothing else.
  if (!m_isOpen) {
    const Leftover data = m_madeDataFile ? Leftover::kRemoveMadeIfEmpty : Leftover::kKeep;
    const bool dataClosed = CloseStorage(m_chain.data, m_dataPath, data);
    return TakeBackIndexWork() && dataClosed;
  }
  // A file to which nothing was written goes: one that the open made, through a link say, goes
  // from where it was made.
  Leftover data = Leftover::kKeep;
  if (m_mode != vuxOpenModeRead) {
    data = m_madeDataFile ? Leftover::kRemoveMadeIfEmpty : Leftover::kRemoveIfEmpty;
  }
  const bool dataClosed = CloseStorage(m_chain.data, m_dataPath, data);
  const bool indexClosed = CloseStorage(m_chain.index, m_indexPath, Leftover::kRemoveIfEmpty);
  return dataClosed && indexClosed;
}

bool vuxFile::TakeBackIndexWork() noexcept {
  Leftover leftover = Leftover::kKeep;
  if (m_indexWork == IndexWork::kMade) leftover = Leftover::kRemoveMade;
  if (m_indexWork == IndexWork::kFilled) leftover = Leftover::kEmpty;
  m_indexWork = IndexWork::kNone;
  return CloseStorage(m_chain.index, m_indexPath, leftover);
}

}  // namespace vuxo
