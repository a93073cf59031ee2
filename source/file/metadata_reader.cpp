#include "source/file/metadata_reader.h"

#include <utility>

namespace vuxo {

void MetadataReader::ParseObjList(ByteReader& block) {
  ++m_blockCnt;
  std::vector<vuxRename> renames;
  for (auto count = block.Read<uint32_t>(); count != 0; --count) {
    ObjEntry entry = ReadObjEntry(block);
    if (entry.repeatsLastIdx) ResolveRepeatedIdx(entry);
    vuxObj& obj = m_objects.AddObjIfAbsent(entry.path);
    if (entry.idx) entry.idx->CheckMayFollow(obj.GetIdxList().GetLastIdx());
    List(obj, entry.idx);

    if (auto rename = TakeRename(entry.path, entry.props)) renames.push_back(std::move(*rename));
    obj.EditProps().ReserveFor(entry.props);
    obj.MergeFrom(entry.props);
  }

  ReKeyTransaction transaction;
  m_objects.ApplyRenames(renames, m_renameUnique, transaction);
  transaction.Commit();
}

void MetadataReader::ResolveRepeatedIdx(ObjEntry& entry) const {
  const vuxObj* obj = m_objects.Find(entry.path);
  if (obj == nullptr) ThrowVuxError(vuxErrBadObject);
  const vuxIdx* last = obj->GetIdxList().GetLastIdx();
  if (last == nullptr) ThrowVuxError(vuxErrDamaged);
  entry.idx = *last;
}

void MetadataReader::List(vuxObj& obj, std::optional<vuxIdx>& idx) {
  if (obj.id() >= m_listings.size()) m_listings.resize(size_t{obj.id()} + 1);
  Listing& listing = m_listings[obj.id()];
  if (listing.position >= m_members.size() || m_members[listing.position].obj != &obj) {
    listing.position = m_members.size();
    m_members.push_back({&obj, std::nullopt});
  }

  if (listing.blockWithIdx == m_blockCnt) {
    // A second entry in one block may add properties, but an object has one place in a chunk.
    if (idx) ThrowVuxError(vuxErrDamaged);
    return;
  }
  if (idx) listing.blockWithIdx = m_blockCnt;
  m_members[listing.position].idx = std::move(idx);
}

}  // namespace vuxo
