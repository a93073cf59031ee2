#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "source/buffer/filter.h"
#include "source/buffer/group_iterator.h"
#include "source/buffer/staging.h"
#include "source/file/file.h"

namespace vuxo {

class SegmentWriter;

// The buffer behind one handle: its own copies of the objects that the handle has created or read,
// and what it has staged for the next segment. Object ids are those of its own table, and a bad
// one raises vuxErrBadObject. The caller holds the file's call lock; the I/O lock is taken here.
//
// Unless it says otherwise, a change expects to be made under a Change, and one that raises has
// staged nothing.
class vuxSgmt {
 public:
  vuxSgmt(vuxFile& file, std::shared_ptr<vuxFileLocks> locks, bool adv, bool readOnly);
  vuxSgmt(const vuxSgmt&) = delete;
  vuxSgmt& operator=(const vuxSgmt&) = delete;
  // Discards what is staged and releases the handle's locks.
  ~vuxSgmt();

  vuxFile& file() const { return m_file; }
  bool isReadOnly() const { return m_readOnly; }
  bool isAdv() const { return m_adv; }

  // These may be used without the call lock, and after the buffer is gone.
  const std::shared_ptr<HandleLocks>& locks() const { return m_locks; }

  // A word that the buffer keeps for the application.
  int32_t errorWord() const { return m_errorWord; }
  void SetErrorWord(int32_t word) { m_errorWord = word; }

  // Another buffer has flushed since this one last did.
  bool isOutdated() const { return m_outdated; }
  void MarkOutdated() noexcept { m_outdated = true; }

  // Setting it raises what keeps this handle from changing the file.
  bool IsTransactionPending() const { return m_transactionPending; }
  void SetTransactionPending(bool pending);
  // Ends the transaction unless an object holds what the file does not, such as values that a
  // minimum buffer size holds back. What a read brought in holds nothing of its own.
  void EndTransactionIfNothingStaged() noexcept;

  // Sets the transaction pending for the length of one change. A change that raises has staged
  // nothing, so when an exception ends it, it leaves the transaction as it found it, or ended by a
  // flush that the change made first.
  class Change {
   public:
    explicit Change(vuxSgmt& sgmt);
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    ~Change();

   private:
    vuxSgmt& m_sgmt;
    const bool m_wasPending;
    const int m_uncaught = std::uncaught_exceptions();
  };

  // ---- Objects ---------------------------------------------------------------------------------

  // All that it holds, active or not.
  const vuxObjLookUp& objects() const { return m_objects; }
  vuxObj& GetObj(uint32_t id) const { return m_objects.GetObj(id); }

  // The active objects: how many, and the one after `id` (the first after vuxNoId), or vuxNoId.
  uint32_t GetObjCnt() const;
  uint32_t GetNextObjId(uint32_t id) const;

  // Both return an id. A new object has the given kind or, without one, the kind that its path
  // says.
  uint32_t CreateObj(std::string_view path, std::optional<vuxObjKind> kind = {});
  uint32_t CreateOrGetObj(std::string_view path, std::optional<vuxObjKind> kind = {});

  // ---- Properties and renames (source/buffer/renames.cpp) --------------------------------------

  // Stages the property or, when its name asks for that, a rename.
  void SetProp(uint32_t id, PropPtr prop);

  bool HasPathUpdate() const;
  void ReKeyToFileObjs(ReKeyTransaction& transaction);

  // ---- Staging raw data (source/buffer/staging.cpp) --------------------------------------------

  // Append to a channel. Numbers are in processor order; their type has passed CheckDataType.
  void SetObjRawData(vuxDataType type, const void* values, uint32_t count, uint32_t id);
  void SetObjStrings(const std::vector<std::string_view>& texts, uint32_t id);

  // Declares a chunk whose bytes come as a raw block or by advanced I/O. It makes every check
  // that follows the one of the file's version, and sets the transaction pending itself.
  void SetIdx(vuxDataType type, uint32_t dimension, uint64_t valueCnt, bool interleaved,
              uint32_t id);

  // Stages interleaved rows for the next flush. Without `copy`, they must last until that succeeds.
  void SetRawData(uint32_t size, const void* data, bool copy);

  // ---- Flushing --------------------------------------------------------------------------------

  // Writes what is staged as the next segment, in one of the vuxFlush modes (read as a signed
  // number), releases the objects and ends the transaction unless an object still holds what the
  // file does not. With `align`, raw data starts at a multiple of 4096. When
  // it raises, both files and the buffer are as they were. What keeps a change from the file keeps
  // a flush with anything pending from it too, but for a handle opened for reading; and a copy of
  // the image in the caller's hands keeps the last segment from being completed.
  void FlushToBuffer(uint32_t mode, bool align);

  // Discards what is staged, but for channels held back by their minimum buffer size. After a
  // declaration on advanced storage, it only makes every object inactive.
  void Clear();

  // ---- Bringing objects in (source/buffer/object_selection.cpp) --------------------------------

  vuxFilter& filter() { return m_filter; }

  // `groupPath` may be null. Asking for the path without an iterator raises vuxErrNoGroupIterator.
  void SetIterator(uint32_t kind, const char* groupPath);
  void SetIteratorGroupActiveStatus(bool advance) { m_iter.SetAdvance(advance); }
  const std::string& GetIteratorGroupPath();
  void RequestIterRebuild() noexcept { m_iter.RequestRebuild(); }

  // Bring in what passes the filter: in the order of the file's table, or element by element.
  // `withParents` is vuxAPIFlagIterateWithParents. They return the status word.
  uint32_t setNextAll(uint32_t readFlags, bool withParents);
  uint32_t setNextAllEx(uint32_t readFlags, bool withParents);

  // ---- Reading values (source/buffer/value_reads.cpp) ------------------------------------------

  // The type that ReadValues delivers.
  vuxDataType GetDeliveredType(uint32_t id) const;

  // Both return the number of values delivered. Numbers are scaled where scales apply.
  uint32_t ReadValues(void* destination, uint64_t first, uint32_t count, uint32_t id,
                      ValueSource source) const;
  uint32_t ReadStrings(uint64_t first, uint32_t count, uint32_t id, ValueSource source,
                       const StringVisitor& visit) const;

  // The same range of every active channel, each to the next of `destinations`. When Pelko data is
  // involved, every active object takes a destination. A null one that is needed is an error.
  void ReadAllChannels(void* const* destinations, uint64_t first, uint32_t count) const;

  // ---- Advanced I/O (source/buffer/advanced_io.cpp) --------------------------------------------
  // These make all their own checks, but for the one of vuxAPIFlagRefusePendingReads.

  void AdvClearIdx(uint32_t id);
  void AdvFlushMetaData(bool clearIdx);
  void AdvWriteRawData(const void* data, uint32_t size);
  void AdvReadRawData(void* destination, uint32_t size);
  void AdvSetNextFilePos(int64_t offset, uint32_t method, bool forWrite, uint32_t id);
  uint32_t AdvGetReadBufSize() const;

  // Cuts the file at the write position. Only closing the handle may follow its success.
  void AdvTrimFile();
  // Those of its checks whose answer never changes, and which therefore need no call lock.
  void CheckAdvTrimFile() const;

 private:
  friend class ObjectSelection;
  friend class SegmentWriter;

  void CheckChangeable() const;
  void CheckFileTakesFlush(uint32_t mode) const;
  vuxObj& FindOrAddFileObj(std::string_view path);
  vuxObj& AddNewObj(std::string_view path, std::optional<vuxObjKind> kind);
  vuxObj& AddCopy(vuxObj& fileObj);
  void ReleaseObj(vuxObj& obj) noexcept;
  void ReleaseObjects(const std::vector<vuxObj*>& objects) noexcept;
  void DeactivateAll() noexcept;

  void RenameObj(vuxObj& channel, std::string_view newName, bool groupPart);
  void RenameGroup(vuxObj& group, std::string_view newName);
  void EnsureTargetGroup(const std::string& groupPath);
  void CheckMayRename(std::string_view newName) const;
  void CheckChildrenCanMove(const std::string& oldPath, const std::string& newPath) const;
  void CheckPathIsFree(std::string_view path) const;
  void ReKeyObj(vuxObj& obj, const std::string& newPath, ReKeyTransaction& transaction);
  void CheckFileNotClaimed() const;
  void ClaimFileForRename(vuxObj& obj, uint32_t bits) noexcept;
  void ReleaseClaim() noexcept;

  uint64_t* CheckGroupValueCount(uint64_t valueCnt, uint32_t id);
  void CheckAdvStorage() const;
  void InitAdvPositions();

  vuxFile& m_file;
  std::shared_ptr<HandleLocks> m_locks;
  const bool m_adv;
  const bool m_readOnly;
  bool m_transactionPending = false;
  bool m_outdated = false;
  int32_t m_errorWord = 0;

  vuxObjLookUp m_objects;
  SegmentStaging m_staging;
  AdvCursor m_advCursor;
  std::unique_ptr<SegmentWriter> m_writer;

  // While a group's rename is not flushed, its old name leads to its new one and back.
  std::map<std::string, std::string> m_groupAliases;

  vuxFilter m_filter;
  vuxIterByGroup m_iter;
  bool m_iterActive = false;
};

}  // namespace vuxo
