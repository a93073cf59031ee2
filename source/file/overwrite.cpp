// Advanced I/O may write anywhere in the data file, which then has no index file. When that changes
// the chain of segments, the file is loaded anew: then there is no second opinion on what it holds.
#include <algorithm>
#include <array>

#include "source/file/segment_loader.h"
#include "source/file/value_places.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

struct FoundSgmt {
  uint64_t GetRawStart() const { return start + kLeadInSize + leadIn.rawDataOffset; }

  // Makes the segment end at `end`; without one, it stays open.
  void SetEnd(SegmentChain& chain, std::optional<uint64_t> end) const {
    chain.Preserve(start + vuxLeadIn::GetNextSgmtOffsetPos(), sizeof leadIn.nextSgmtOffset);
    PatchNextSgmtOffset(*chain.data, start, end ? *end - start - kLeadInSize : kOpenSegment,
                        leadIn.order());
  }

  uint64_t start;
  vuxLeadIn leadIn;
};

// The segments around a stretch of the data file.
struct Neighbours {
  std::optional<FoundSgmt> before;  // the last that starts before the stretch
  bool coversLeadIn = false;        // some segment starts within it
  std::optional<uint64_t> next;     // where the first starts that lies wholly behind it
};

Neighbours WalkSgmtChain(vuxFileHandle& data, uint64_t dataSize, uint64_t position, uint64_t end) {
  Neighbours found;
  for (uint64_t start = 0; start < dataSize;) {
    if (start >= end) {
      found.next = start;
      break;
    }
    std::array<uint8_t, kLeadInSize> bytes{};
    data.ReadAt(start, bytes.data(), bytes.size());
    vuxLeadIn leadIn;
    leadIn.InitFromBufOrThrow(bytes.data());
    if (start < position) found.before = FoundSgmt{start, leadIn};
    found.coversLeadIn = start >= position;
    start += kLeadInSize + std::min(leadIn.nextSgmtOffset, dataSize);
  }
  return found;
}

bool IsInsideHeader(const Neighbours& neighbours, uint64_t position) {
  return neighbours.before && position < neighbours.before->GetRawStart();
}

LoadResult LoadOrRefuse(vuxFile& file, uint64_t dataSize) {
  LoadOptions options;
  options.dataSize = dataSize;
  options.ownsOpenSgmt = true;
  try {
    return LoadFromDataFile(file, options);
  } catch (const vuxException& error) {
    if (error.code == vuxErrOutOfMemory) throw;
    // Later segments cannot do without the metadata that the write would destroy.
    ThrowVuxError(vuxErrAdvWriteRefused);
  }
}

// A later segment may go on with the object list or the indexes of the one before it. With another
// one in that place, it would hand its values to the wrong channels.
void CheckLaterValuesStay(const FileObjects& before, const FileObjects& after, uint64_t position) {
  const vuxIdxList none;
  for (const vuxObj& obj : before) {
    const vuxObj* reloaded = after.Find(obj.GetName());
    const vuxIdxList& list = reloaded != nullptr ? reloaded->GetIdxList() : none;
    if (!PlaceValuesAlike(obj.GetIdxList(), list, position)) ThrowVuxError(vuxErrAdvWriteRefused);
    // Pelko indexes that no longer fit one another spoil the whole channel, even without values.
    if (list.isDamaged() && !obj.GetIdxList().isDamaged()) ThrowVuxError(vuxErrAdvWriteRefused);
  }
}

}  // namespace

void vuxFile::WriteDataAt(uint64_t position, ByteSpan bytes) {
  if (bytes.size == 0) return;
  const uint64_t end = position + bytes.size;
  data().CheckWritable(position, bytes.size);
  if (position < m_chain.end().rawStart) MakeRoomForRawData(position, end);

  const bool grows = end > dataSize();
  if (grows && m_layout.chunkSize() == 0) ThrowVuxError(vuxErrAdvWriteRefused);
  m_layout.Reserve();
  SegmentChain::Transaction transaction(m_chain);
  m_chain.WriteRawData(position, &bytes, 1);
  transaction.Commit();
  if (grows) m_layout.CountChunks(end - m_chain.end().rawStart, false);
}

void vuxFile::UpdateAdvChunkCounts() {
  if (!isAdvStorage() || !m_chain.end().isOurs) return;
  m_layout.Reserve();
  m_layout.CountChunks(dataSize() - m_chain.end().rawStart, true);
}

// Raw data that runs over a lead-in takes that segment out of the chain.
void vuxFile::MakeRoomForRawData(uint64_t position, uint64_t end) {
  SegmentChain::Transaction transaction(m_chain);
  const Neighbours neighbours = WalkSgmtChain(data(), dataSize(), position, end);
  if (!neighbours.before || IsInsideHeader(neighbours, position)) {
    ThrowVuxError(vuxErrAdvWriteRefused);
  }
  if (!neighbours.coversLeadIn) return;
  // Bytes that would belong to no channel are refused while the segment in their way still exists.
  if (LoadOrRefuse(*this, position).layout.chunkSize() == 0) ThrowVuxError(vuxErrAdvWriteRefused);

  neighbours.before->SetEnd(m_chain, neighbours.next);
  Reload(neighbours.next ? dataSize() : position, neighbours.next);
  transaction.Commit();
}

void vuxFile::WriteHeaderAt(uint64_t position, vuxLeadIn leadIn, ByteBuffer& header) {
  const uint64_t end = position + header.size();
  data().CheckWritable(position, header.size());
  SegmentChain::Transaction transaction(m_chain);
  const Neighbours neighbours = WalkSgmtChain(data(), dataSize(), position, end);
  if (IsInsideHeader(neighbours, position)) ThrowVuxError(vuxErrAdvWriteRefused);
  leadIn.nextSgmtOffset =
      neighbours.next ? *neighbours.next - position - kLeadInSize : kOpenSegment;
  leadIn.updateFlatBuffer(header.data());

  m_chain.Preserve(position, header.size());
  data().InsertIntoFile(position, {header.data(), header.size()});
  if (neighbours.before) neighbours.before->SetEnd(m_chain, position);
  data().FlushFileBuffers();  // while a failure can still be taken back
  // What is left behind a last header would pass for the new segment's values, so it goes.
  const uint64_t keptSize = neighbours.next ? dataSize() : end;
  const bool cuts = keptSize < dataSize();
  Reload(keptSize, neighbours.next);
  transaction.Commit();
  // The cut must reach the device too, or a loss of power would bring those values back.
  if (cuts) data().FlushFileBuffers();
}

// Loads the first `dataSize` bytes and cuts the file there. Objects that stay keep their ids.
// The segments from `untouchedFrom` on must hold the same values as before.
void vuxFile::Reload(uint64_t dataSize, std::optional<uint64_t> untouchedFrom) {
  UpdateAdvChunkCounts();
  const ScopeGuard dropUnmentioned([&] {
    for (vuxObj& obj : m_objs) m_objs.RemoveIfAbandoned(obj);
    RequestIterRebuild();
  });
  LoadResult loaded = LoadOrRefuse(*this, dataSize);
  if (untouchedFrom) CheckLaterValuesStay(m_objs, loaded.objects, *untouchedFrom);
  for (const vuxObj& obj : loaded.objects) m_objs.AddObjIfAbsent(obj.GetName());
  data().TrimFile(dataSize);

  for (SegmentLayout::Member& member : loaded.layout.members()) {
    member.obj = m_objs.Find(member.obj->GetName());
  }
  SwapLayout(loaded.layout);
  for (vuxObj& obj : m_objs) {
    vuxObj unmentioned(this);
    vuxObj* reloaded = loaded.objects.Find(obj.GetName());
    obj.SwapStoredState(reloaded != nullptr ? *reloaded : unmentioned);
  }
  loaded.end.isOurs = true;
  m_chain.SetEnd(loaded.end);
}

void vuxFile::TruncateData(uint64_t length) {
  if (length >= dataSize()) return;
  SegmentChain::Transaction(m_chain).Commit();  // the walk must not meet what a failed write left
  Neighbours neighbours = WalkSgmtChain(data(), dataSize(), length, length);
  if (IsInsideHeader(neighbours, length)) {
    // Half a header would make the whole file unreadable.
    length = neighbours.before->start;
    neighbours = WalkSgmtChain(data(), dataSize(), length, length);
  }
  data().TrimFile(length);

  // The close gives the segment that is now the last its length.
  ChainEnd end;
  if (const auto& last = neighbours.before) {
    end.dataSize = last->start;
    end.Append(last->leadIn, length - last->start);
    end.isOurs = true;
  }
  m_chain.SetEnd(end);
  SegmentLayout none;
  SwapLayout(none);
}

}  // namespace vuxo
