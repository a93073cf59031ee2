// Advanced I/O: the caller's bytes go to the data file and come from it untouched, at positions
// that the handle keeps. Only the segment headers go through the buffer.
#include <algorithm>
#include <limits>

#include "source/buffer/sgmt.h"
#include "source/foundation/type_checks.h"

namespace vuxo {
namespace {

// The position of the value that an offset from the start or from the end of a channel names.
uint64_t FindValuePosition(const vuxObj& channel, int64_t offset, uint32_t method) {
  if (method == vuxSeekFromStart ? offset < 0 : offset > 0) ThrowVuxError(vuxErrBadArgument);
  const uint64_t origin = method == vuxSeekFromStart ? 0 : channel.GetIdxList().GetValueCnt();
  // Before the first value, this wraps around to a number beyond the last.
  return channel.GetRawOfstBySample(origin + static_cast<uint64_t>(offset));
}

}  // namespace

void vuxSgmt::CheckAdvStorage() const {
  if (!m_file.isAdvStorage()) ThrowVuxError(vuxErrAdvConflict);
}

void vuxSgmt::InitAdvPositions() {
  m_advCursor.writePos = m_file.dataSize();
  for (const vuxObj& obj : m_file.objects()) {
    if (obj.GetIdxList().GetValueCnt() == 0) continue;
    const uint64_t position = obj.GetRawOfstBySample(0);
    if (m_advCursor.readPos == 0 || position < m_advCursor.readPos) m_advCursor.readPos = position;
  }
}

void vuxSgmt::AdvClearIdx(uint32_t id) {
  WriteBuffer& staged = GetObj(id).staged();
  if (!staged.gotNumbers()) return;
  staged.Clear();
  std::vector<uint32_t>& declared = m_staging.advChannels;
  declared.erase(std::remove(declared.begin(), declared.end(), id), declared.end());
}

void vuxSgmt::AdvFlushMetaData(bool clearIdx) {
  if (m_objects.empty()) return;
  CheckFileTakesFlush(vuxFlushFinish);  // before the indexes go
  if (clearIdx) {
    for (vuxObj& obj : m_objects) {
      if (obj.staged().idxCnt() > 1) ThrowVuxError(vuxErrInternal);
      obj.staged().Clear();
    }
  }
  m_staging.rawBlock = {};
  m_staging.hasRawData = true;
  FlushToBuffer(vuxFlushFinish, true);
}

void vuxSgmt::AdvWriteRawData(const void* data, uint32_t size) {
  CheckAdvStorage();
  AdvCursor& cursor = m_advCursor;
  if (m_transactionPending) ThrowVuxError(vuxErrTransactionPending);
  if (!m_file.HasRawData() || (cursor.idxDeclared && cursor.headerCnt > 1)) {
    ThrowVuxError(vuxErrAdvWriteRefused);
  }
  CheckChangeable();
  // Another handle has written since, and the caller has not asked to overwrite that.
  if (cursor.wasMoved ? cursor.writePos > m_file.dataSize()
                      : cursor.writePos != m_file.dataSize()) {
    ThrowVuxError(vuxErrAdvWriteRefused);
  }

  m_file.WriteDataAt(cursor.writePos, {data, size});
  cursor.SetWritePos(cursor.writePos + size, m_file.dataSize());
  cursor.idxDeclared = false;
  cursor.headerCnt = 0;
}

void vuxSgmt::AdvReadRawData(void* destination, uint32_t size) {
  CheckAdvStorage();
  m_file.data().ReadAt(m_advCursor.readPos, destination, size);
  m_advCursor.readPos += size;
}

void vuxSgmt::AdvSetNextFilePos(int64_t offset, uint32_t method, bool forWrite, uint32_t id) {
  CheckAdvStorage();
  if (id == vuxNoId) ThrowVuxError(vuxErrObjectNotFound);
  const vuxObj& channel = GetObj(id).stored();
  if (const vuxIdx* idx = channel.GetLastIdx()) CheckDimension(idx->dimension());

  if (method == vuxSeekFromStart || method == vuxSeekFromEnd) {
    offset = static_cast<int64_t>(FindValuePosition(channel, offset, method));
    method = vuxSeekFromStart;
  }
  const uint64_t position = m_file.data().SetFilePointer(offset, method);
  if (position > m_file.dataSize()) ThrowVuxError(vuxErrEndOfData);

  if (forWrite) {
    m_advCursor.SetWritePos(position, m_file.dataSize());
    m_advCursor.hasHeader = false;
  } else {
    m_advCursor.readPos = position;
  }
}

uint32_t vuxSgmt::AdvGetReadBufSize() const {
  CheckAdvStorage();
  // Beyond the end, this wraps around to a number that does not fit either.
  const uint64_t size = m_file.dataSize() - m_advCursor.readPos;
  return static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
}

void vuxSgmt::CheckAdvTrimFile() const {
  if (m_readOnly) ThrowVuxError(vuxErrReadOnly);
  if (!m_adv) ThrowVuxError(vuxErrAdvConflict);
  // Other storage has no write position, and cutting at 0 would take the whole file.
  CheckAdvStorage();
}

void vuxSgmt::AdvTrimFile() {
  if (m_file.sgmts().size() != 1) ThrowVuxError(vuxErrTruncateShared);
  CheckAdvTrimFile();
  if (m_advCursor.wasMoved) m_file.TruncateData(m_advCursor.writePos);
}

}  // namespace vuxo
