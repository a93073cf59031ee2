/*
 * Turns what a buffer has staged into bytes of the file: a new segment, raw data added to the last
 * one, a header written at an earlier place, or nothing. Flush drives it: the plan picks the
 * objects, PrepareImage chooses the output, Append or Overwrite writes it, and EndFlush releases
 * the objects. Append reserves memory and prepares the renames before Write, so that HandOver has
 * nothing left that can fail.
 */
#include "source/buffer/segment_writer.h"

#include <algorithm>
#include <utility>

#include "source/foundation/scope_guard.h"

namespace vuxo {

void SegmentWriter::Flush(uint32_t mode, bool align) {
  // Also when it fails: the next flush builds its image anew.
  const ScopeGuard recycle([this] { m_image.Recycle(); });
  const bool finish = Finishes(mode);
  // Read as signed, modes 1 to 3 force the segment, while 0xFFFFFFFF is -1 and does not. Staged
  // interleaved rows force it in every mode.
  const bool force = static_cast<int32_t>(mode) > 0 || m_sgmt.m_staging.interleaved;
  m_file.UpdateAdvChunkCounts();
  if (!m_sgmt.IsTransactionPending()) {
    Write(Output::kNothing, finish);
    return;
  }

  const uint64_t position = GetWritePosition();
  m_plan.Make(force, position >= m_file.chain().end().rawStart);
  // Returning here skips EndFlush, so the objects held back stay active and staged for a later
  // flush.
  if (m_plan.written().empty() && !force) return;

  const Output output = PrepareImage(position, align);
  if (output == Output::kSegment && position < m_file.dataSize()) {
    Overwrite(position);
  } else {
    Append(output, finish);
  }
  EndFlush(output, position);
}

uint64_t SegmentWriter::GetWritePosition() const {
  const AdvCursor& cursor = m_sgmt.m_advCursor;
  // A moved cursor may lie past the data: 9000 in a file of 8192 bytes appends at 8192.
  return cursor.wasMoved ? std::min(cursor.writePos, m_file.dataSize()) : m_file.dataSize();
}

SegmentWriter::Output SegmentWriter::PrepareImage(uint64_t position, bool align) {
  const bool isAtEnd = position == m_file.dataSize();
  const bool hasEntries = !m_plan.entries().empty();
  const bool extendsLastSgmt = !hasEntries && isAtEnd && m_file.IsVersionAtLeast(vuxVersion4713) &&
                               m_plan.layout().isInterleaved() == m_file.layout().isInterleaved();

  if (m_file.isAdvStorage()) {
    // The raw data follows by advanced writes.
    m_image.StartWithoutRawData();
    if (m_plan.written().empty()) return Output::kNothing;
    if (extendsLastSgmt && m_sgmt.m_advCursor.hasHeader) return Output::kNothing;
    align = true;
  } else {
    m_image.GatherRawData(m_plan, m_sgmt.m_staging.rawBlock, m_file.order());
    if (!hasEntries && m_image.rawSize() == 0) return Output::kNothing;
    if (extendsLastSgmt) return Output::kRawData;
  }
  // Inside the file, an object's last index need not be the one before this header.
  m_image.BuildHeader(m_plan, MakeLeadIn(), isAtEnd,
                      align ? std::optional(position) : std::nullopt);
  return Output::kSegment;
}

vuxLeadIn SegmentWriter::MakeLeadIn() {
  vuxLeadIn leadIn;
  leadIn.version = m_file.GetVersion();
  if (!m_plan.entries().empty()) leadIn.toc |= kTocMetaData;
  if (m_plan.startsNewObjList()) leadIn.toc |= kTocNewObjList;
  if (m_sgmt.m_staging.hasRawData) leadIn.toc |= kTocRawData;
  if (m_plan.layout().isInterleaved()) leadIn.toc |= kTocInterleaved;
  if (m_file.order() == ByteOrder::kBig) leadIn.toc |= kTocBigEndian;
  return leadIn;
}

void SegmentWriter::Append(Output output, bool finish) {
  ReKeyTransaction renames;
  // Must come after BuildHeader, since it takes the renames out of the properties that the header
  // is made from.
  PrepareHandOver(output, renames);
  Write(output, finish);
  // Reached only once the write has succeeded; if Write raises, the renames go out of scope
  // uncommitted.
  renames.Commit();
  HandOver(output);
}

// The renames are applied as a loader will apply them, so one that could not be loaded is refused.
void SegmentWriter::PrepareHandOver(Output output, ReKeyTransaction& renames) {
  if (output == Output::kNothing) return;
  m_plan.layout().Reserve();

  std::vector<vuxRename> asked;
  for (SegmentPlan::Entry& entry : m_plan.entries()) {
    vuxObj& fileObj = *entry.member->obj;
    if (auto rename = TakeRename(fileObj.GetName(), entry.props)) {
      asked.push_back(std::move(*rename));
    }
    fileObj.EditProps().ReserveFor(entry.props);
  }
  if (asked.empty()) return;
  m_file.objects().ApplyRenames(asked, false, renames);
  m_file.ReKeyBufferObjs(renames);
  m_file.RequestIterRebuild();
}

void SegmentWriter::Write(Output output, bool finish) {
  if (output == Output::kNothing && !finish) return;
  const vuxFileScopedLock lock(*m_sgmt.locks());
  SegmentChain& chain = m_file.chain();
  SegmentChain::Transaction transaction(chain);

  const std::vector<ByteSpan>& pieces = m_image.pieces();
  if (output == Output::kSegment) chain.AppendSegment(m_image.leadIn(), pieces);
  if (output == Output::kRawData) {
    chain.WriteRawData(m_file.dataSize(), &pieces[1], pieces.size() - 1);
  }
  if (finish) {
    if (!m_file.isAdvStorage()) chain.FlushNextSgmtOffset();
    // The device is waited for before Commit, so a failure here also leaves the transaction
    // uncommitted.
    chain.FlushToDevice();
  }
  transaction.Commit();
}

void SegmentWriter::HandOver(Output output) noexcept {
  if (output == Output::kNothing) return;
  m_file.DiscardUnusedIndex();
  const ChainEnd& end = m_file.chain().end();
  if (output == Output::kSegment) {
    for (SegmentPlan::Entry& entry : m_plan.entries()) entry.member->obj->MergeFrom(entry.props);
    m_file.SwapLayout(m_plan.layout());
    if (!m_plan.entries().empty()) m_file.layout().DeclareIndexes();
    m_file.layout().Begin(end.rawStart);
  }
  // For an extended segment this covers all its raw data: with rawStart 4096 and dataSize grown
  // from 8192 to 12288, it passes 8192, not the 4096 just added.
  m_file.layout().CountChunks(end.dataSize - end.rawStart, true);
}

// Writes the header alone and bypasses HandOver, so the file's layout stays that of its last
// segment and its objects take over no properties.
void SegmentWriter::Overwrite(uint64_t position) {
  // Later segments know the objects under their present paths.
  if (m_sgmt.HasPathUpdate()) ThrowVuxError(vuxErrAdvWriteRefused);
  const vuxFileScopedLock lock(*m_sgmt.locks());
  m_file.WriteHeaderAt(position, m_image.leadIn(), m_image.header());
}

void SegmentWriter::EndFlush(Output output, uint64_t position) noexcept {
  if (m_file.isAdvStorage() && !m_plan.written().empty()) {
    AdvCursor& cursor = m_sgmt.m_advCursor;
    const uint64_t headerSize = output == Output::kSegment ? m_image.header().size() : 0;
    // A header of 4096 bytes at 8192 gives 12288, where its raw data begins; without a new header,
    // the flush's own write position is kept.
    cursor.SetWritePos(position + headerSize, m_file.dataSize());
    if (cursor.readPos == 0) cursor.readPos = cursor.writePos;
    if (cursor.idxDeclared && output == Output::kSegment) ++cursor.headerCnt;
    cursor.hasHeader = true;
  }
  m_file.MarkSgmtsOutdated();
  // Cleared after the file has marked its buffers, so that its own flush does not leave this one
  // outdated.
  m_sgmt.m_outdated = false;
  m_sgmt.ReleaseObjects(m_plan.finished());
}

}  // namespace vuxo
