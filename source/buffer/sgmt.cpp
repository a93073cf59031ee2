/*
 * Keeps the buffer's table of object copies in step with the file's own table. Creating an object
 * finds or adds the file's object, then a copy linked to it; releasing removes the copy first,
 * then the file's object if it is abandoned. The pending transaction is the state they share: a
 * Change sets it, and a flush ends it once no copy differs from the file. Clear drops staged
 * objects without writing them.
 */
#include "source/buffer/sgmt.h"

#include <utility>

#include "source/buffer/segment_writer.h"
#include "source/format/object_path.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

// Whatever is written must load again, so a new path is parsed as far as loading parses it.
void CheckObjPath(std::string_view path) {
  if (path.empty()) ThrowVuxError(vuxErrBadObject);
  if (GetObjPathLevel(path) == vuxObjKindFile && path != kRootPath) ThrowVuxError(vuxErrBadObject);
  // Called for its parsing alone; the answer is not needed.
  IsSubObjPath(path);
}

}  // namespace

// The writer keeps references to this buffer and its members, so the buffer must stay where it was
// built.
vuxSgmt::vuxSgmt(vuxFile& file, std::shared_ptr<vuxFileLocks> locks, bool adv, bool readOnly)
    : m_file(file),
      m_locks(std::make_shared<HandleLocks>(std::move(locks))),
      m_adv(adv),
      m_readOnly(readOnly),
      m_objects(&file),
      m_writer(std::make_unique<SegmentWriter>(*this)),
      m_iter(file.objects()) {
  if (m_file.isAdvStorage()) InitAdvPositions();
}

vuxSgmt::~vuxSgmt() {
  m_locks->Close();
  ReleaseClaim();
  for (vuxObj& obj : m_objects) ReleaseObj(obj);
  if (!m_readOnly) TryQuietly([&] { m_file.UpdateAdvChunkCounts(); });
}

void vuxSgmt::CheckChangeable() const {
  if (m_readOnly) ThrowVuxError(vuxErrReadOnly);
  m_file.CheckChangeable(m_adv);
}

// The check runs before the flag changes, so a refusal leaves it as it was; clearing is not
// checked.
void vuxSgmt::SetTransactionPending(bool pending) {
  if (pending) CheckChangeable();
  m_transactionPending = pending;
}

void vuxSgmt::EndTransactionIfNothingStaged() noexcept {
  for (const vuxObj& obj : m_objects) {
    if (!obj.IsSameAsFileObj()) return;
  }
  m_transactionPending = false;
}

vuxSgmt::Change::Change(vuxSgmt& sgmt) : m_sgmt(sgmt), m_wasPending(sgmt.m_transactionPending) {
  sgmt.SetTransactionPending(true);
}

vuxSgmt::Change::~Change() {
  // The count is compared with that at construction, so a change made while another exception
  // unwinds can still end as a success. If a flush inside the change ended a pending transaction,
  // true && false keeps it ended.
  if (std::uncaught_exceptions() > m_uncaught) {
    m_sgmt.m_transactionPending = m_wasPending && m_sgmt.m_transactionPending;
  }
}

uint32_t vuxSgmt::GetObjCnt() const {
  uint32_t count = 0;
  for (const vuxObj& obj : m_objects) count += obj.IsActive() ? 1U : 0U;
  return count;
}

// With ids 0, 1 and 2, of which 1 is inactive, 0 leads to 2 and 2 to vuxNoId.
uint32_t vuxSgmt::GetNextObjId(uint32_t id) const {
  do {
    id = m_objects.FindHeldFrom(id + 1);  // vuxNoId wraps around to the first
  } while (id != vuxNoId && !GetObj(id).IsActive());
  return id;
}

uint32_t vuxSgmt::CreateObj(std::string_view path, std::optional<vuxObjKind> kind) {
  m_file.objects().CheckNotSubObjSkipped(path);
  if (m_objects.Find(path) != nullptr) ThrowVuxError(vuxErrPathExists);
  return AddNewObj(path, kind).id();
}

uint32_t vuxSgmt::CreateOrGetObj(std::string_view path, std::optional<vuxObjKind> kind) {
  m_file.objects().CheckNotSubObjSkipped(path);
  CheckFileNotClaimed();
  vuxObj* held = m_objects.Find(path);
  if (held == nullptr) return AddNewObj(path, kind).id();
  held->SetActive(true);
  held->SetCreated();
  return held->id();
}

vuxObj& vuxSgmt::FindOrAddFileObj(std::string_view path) {
  if (vuxObj* fileObj = m_file.objects().Find(path)) {
    if (fileObj->pathUpdateBits() != 0) ThrowVuxError(vuxErrPathExists);
    return *fileObj;
  }
  CheckObjPath(path);
  // An unflushed rename may be about to take this path; asking before the add keeps a refused path
  // out of the file's table.
  if (const vuxSgmt* renaming = m_file.claimingSgmt()) renaming->CheckPathIsFree(path);
  return m_file.objects().AddObjIfAbsent(path);
}

vuxObj& vuxSgmt::AddNewObj(std::string_view path, std::optional<vuxObjKind> kind) {
  vuxObj& fileObj = FindOrAddFileObj(path);
  vuxObj* obj = nullptr;
  // The copy goes first, as in ReleaseObj, so that it no longer holds the file's object when that
  // is tested.
  ScopeGuard undo([&] {
    if (obj != nullptr) m_objects.Remove(*obj);
    m_file.objects().RemoveIfAbandoned(fileObj);
  });
  obj = &AddCopy(fileObj);
  if (fileObj.level() == vuxObjKindFile && m_file.IsVersionAtLeast(vuxVersion4713) &&
      fileObj.GetProps().Find(kPropName) == nullptr) {
    obj->SetProp(vuxCreateStringProp(kPropName, m_file.GetFileTitle()));
  }
  undo.Dismiss();

  obj->SetKind(kind.value_or(fileObj.level()));
  obj->SetActive(true);
  obj->SetCreated();
  return *obj;
}

vuxObj& vuxSgmt::AddCopy(vuxObj& fileObj) {
  vuxObj& copy = m_objects.Add(fileObj.GetName());
  copy.SetFileObj(fileObj, this);
  return copy;
}

void vuxSgmt::ReleaseObj(vuxObj& obj) noexcept {
  // Read before the removal, after which obj must not be used.
  vuxObj& fileObj = obj.stored();
  m_objects.Remove(obj);
  if (m_file.objects().RemoveIfAbandoned(fileObj)) m_file.RequestIterRebuild();
}

void vuxSgmt::ReleaseObjects(const std::vector<vuxObj*>& objects) noexcept {
  ReleaseClaim();
  for (vuxObj* obj : objects) ReleaseObj(*obj);
  DeactivateAll();
  m_staging.Release();
  // Channels held back still have raw data to write, so the flag, which goes into the next
  // lead-in, falls only with an empty table.
  if (m_objects.empty()) m_staging.hasRawData = false;
}

void vuxSgmt::DeactivateAll() noexcept {
  for (vuxObj& obj : m_objects) obj.SetActive(false);
}

// Writing what is pending changes the file, and so does completing its last segment. Whether a
// handle opened for reading may flush is for the caller to say.
void vuxSgmt::CheckFileTakesFlush(uint32_t mode) const {
  if (m_transactionPending) {
    m_file.CheckChangeable(m_adv);
  } else if (SegmentWriter::Finishes(mode)) {
    m_file.CheckCompletable();
  }
}

void vuxSgmt::FlushToBuffer(uint32_t mode, bool align) {
  CheckFileTakesFlush(mode);
  m_writer->Flush(mode, align);
  EndTransactionIfNothingStaged();
}

void vuxSgmt::Clear() {
  if (m_file.isAdvStorage() && m_advCursor.idxDeclared) {
    DeactivateAll();
    return;
  }
  std::vector<vuxObj*> discarded;
  for (vuxObj& obj : m_objects) {
    if (!obj.IsHeldBackByMinBufSize()) discarded.push_back(&obj);
  }

  // The channels that stay lose their renames too.
  ReKeyTransaction oldPaths;
  ReKeyToFileObjs(oldPaths);
  oldPaths.Commit();
  ReleaseObjects(discarded);
  for (vuxObj& obj : m_objects) RemoveRenameProps(obj.EditProps());
}

}  // namespace vuxo
