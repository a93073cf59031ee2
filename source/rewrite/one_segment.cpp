/*
 * Writes a file of a single segment: lead-in, metadata, then one chunk for each object with raw
 * data. Everything is checked, measured and placed before the target is created, so the header and
 * the total size are known up front. The copying then fills the chunks at the positions worked out
 * for them.
 */
#include "source/rewrite/one_segment.h"

#include "source/format/object_entry.h"
#include "source/foundation/type_checks.h"
#include "source/rewrite/raw_copy.h"

namespace vuxo {
namespace {

void CheckRewritable(const vuxIdxList& list) {
  for (const PlacedIdx& placed : list) {
    CheckDataType(placed.idx.type());
    CheckDimension(placed.idx.dimension());
    if (placed.idx.pelko() != nullptr || placed.idx.type() == vuxTypePelkoRaw) {
      ThrowVuxError(vuxErrPelkoNotRewritable);
    }
  }
  if (list.isDamaged()) ThrowVuxError(vuxErrDamaged);
}

std::optional<vuxIdx> CreatePendingIdx(const vuxFile& source, const KeptObj& kept) {
  const vuxIdx* last = kept.obj->GetIdxList().GetLastIdx();
  // No index in the source means no chunk in the target. A channel with an index but a kept count
  // of 0 still gets one, so its type is not lost.
  if (last == nullptr) return std::nullopt;
  vuxIdx idx(last->type(), last->dimension(), kept.count);
  // The size of strings does not follow from their count, so they are read once here for measuring
  // and again for copying.
  if (idx.type() == vuxTypeString) idx.SetTotalSize(MeasureStrings(source, kept));
  return idx;
}

// The metadata block, behind room for the lead-in.
ByteBuffer BuildHeader(const std::vector<PlacedObj>& objs, ByteOrder order) {
  ByteBuffer header(kLeadInSize);
  ByteWriter flat(header, order);
  flat.Write(CheckedU32(objs.size()));
  for (const PlacedObj& placed : objs) {
    const vuxIdx* idx = placed.idx ? &*placed.idx : nullptr;
    WriteObjEntry(flat, placed.obj->GetName(), idx, nullptr, placed.obj->GetProps());
  }
  return header;
}

// Returns where the last chunk ends.
uint64_t PlaceChunks(std::vector<PlacedObj>& objs, uint64_t position) {
  // With a header of 500 bytes and chunks of 80, 0 and 24 bytes, the positions are 500, 580 and
  // 580, and 604 is returned.
  for (PlacedObj& placed : objs) {
    placed.position = position;
    position = CheckedAdd(position, placed.rawSize());
  }
  return position;
}

void FillLeadIn(ByteBuffer& header, uint64_t sgmtSize, const RewriteTarget& target) {
  vuxLeadIn leadIn;
  leadIn.toc = kTocMetaData | kTocNewObjList | kTocRawData;
  if (target.order == ByteOrder::kBig) leadIn.toc |= kTocBigEndian;
  leadIn.version = target.version;
  // Both offsets count from the end of the lead-in, while both sizes include it. For a header of
  // 500 bytes in a segment of 604, the two offsets differ by the 104 bytes of raw data.
  leadIn.nextSgmtOffset = sgmtSize - kLeadInSize;
  leadIn.rawDataOffset = header.size() - kLeadInSize;
  leadIn.updateFlatBuffer(header.data());
}

void CopyRawData(const vuxFile& source, const std::vector<PlacedObj>& objs, TargetFile& target) {
  ByteBuffer piece = AllocWithRetry(kRewritePieceSize);
  std::vector<const PlacedObj*> numbers;
  std::vector<const PlacedObj*> strings;
  for (const PlacedObj& placed : objs) {
    // This also skips objects without an index, which the next line and the copying would
    // otherwise dereference.
    if (placed.rawSize() == 0) continue;
    (placed.idx->type() == vuxTypeString ? strings : numbers).push_back(&placed);
  }
  CopyNumbers(source, numbers, target, piece);
  for (const PlacedObj* channel : strings) CopyStrings(source, *channel, target, piece);
}

}  // namespace

std::vector<KeptObj> KeepAll(const vuxFile& source) {
  std::vector<KeptObj> kept;
  for (const vuxObj& obj : source.objects()) kept.push_back(KeptObj::Whole(obj));
  return kept;
}

void WriteAsOneSgmt(const vuxFile& source, const std::vector<KeptObj>& kept,
                    const RewriteTarget& target) {
  if (source.objects().HasSubObjs()) ThrowVuxError(vuxErrRewriteSubObjects);
  // Looks at every object of the source, including those that `kept` leaves out, so a deletion
  // does not get round a refusal.
  for (const vuxObj& obj : source.objects()) CheckRewritable(obj.GetIdxList());

  std::vector<PlacedObj> objs;
  objs.reserve(kept.size());
  for (const KeptObj& obj : kept) objs.push_back({obj, CreatePendingIdx(source, obj)});
  ByteBuffer header = BuildHeader(objs, target.order);
  const uint64_t sgmtSize = PlaceChunks(objs, header.size());
  FillLeadIn(header, sgmtSize, target);

  TargetFile file(target.path, sgmtSize, target.order, target.onProgress);
  file.Write(0, header.data(), header.size());
  CopyRawData(source, objs, file);
  file.Commit();
}

}  // namespace vuxo
