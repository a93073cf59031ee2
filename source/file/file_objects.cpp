/*
 * Keeps a file's objects findable by path while objects are added, renamed or dropped. Renames go
 * through a transaction, and a renamed group takes its children's paths along. Sub-objects are
 * removed once after loading, and the set of parents gathered then answers later questions about
 * them.
 */
#include "source/file/file_objects.h"

#include "source/format/object_path.h"
#include "source/foundation/text.h"

namespace vuxo {

vuxObj& FileObjects::AddObjIfAbsent(std::string_view path) {
  if (vuxObj* held = Find(path)) return *held;
  // Parsed before Add, so a malformed path raises while the table is still unchanged.
  const vuxObjKind level = GetObjPathLevel(path);
  vuxObj& obj = Add(path);
  obj.SetLevel(level);
  obj.SetKind(level);
  return obj;
}

bool FileObjects::RemoveIfAbandoned(vuxObj& obj) noexcept {
  if (obj.isWritten() || obj.hasCopies()) return false;
  Remove(obj);
  return true;
}

std::string FileObjects::MakeUniqueName(const std::string& path) const {
  std::string candidate = path;
  for (int32_t number = 1; Find(candidate) != nullptr; ++number) {
    // Numbers the original path each time, not the last candidate, so numbers do not pile up.
    candidate = MakeNumberedName(path, number);
  }
  return candidate;
}

void FileObjects::ApplyRenames(const std::vector<vuxRename>& renames, bool unique,
                               ReKeyTransaction& transaction) {
  for (const vuxObjKind kind : {vuxObjKindChannel, vuxObjKindGroup}) {
    for (const vuxRename& rename : renames) {
      vuxObj* obj = rename.kind == kind ? Find(rename.oldPath) : nullptr;
      // Renames of unknown objects and of sub-objects are passed over without an error.
      if (obj == nullptr || IsSubObjPath(rename.oldPath)) continue;
      const std::string newPath = unique ? MakeUniqueName(rename.newPath) : rename.newPath;
      // `newPath` is final here, so a number given to the group reaches its children too.
      if (kind == vuxObjKindGroup) MoveChildren(rename.oldPath, newPath, transaction);
      transaction.ReKeyObj(*this, *obj, newPath);
    }
  }
}

void FileObjects::MoveChildren(const std::string& oldPath, const std::string& newPath,
                               ReKeyTransaction& transaction) {
  for (const uint32_t id : GetChildIds(oldPath)) {
    vuxObj& child = GetObj(id);
    // Only the prefix changes. In shortened notation, when /G becomes /H2, the child /G/A keeps /A
    // and becomes /H2/A.
    transaction.ReKeyObj(*this, child, newPath + child.GetName().substr(oldPath.size()));
  }
}

void FileObjects::SkipSubObjs() {
  for (vuxObj& obj : *this) {
    if (obj.level() == vuxObjKindFile || !IsSubObjPath(obj.GetName())) continue;
    // Both names are taken before Remove, while the object is still there to ask.
    const std::string group = GetGroupNameFromObjPath(obj.GetName());
    const std::string channel = GetChannelNameFromObjPath(obj.GetName());
    Remove(obj);
    m_subObjParents.insert(CreateObjPath(group));
    if (group.empty() || channel.empty()) continue;
    const std::string& channelPath = *m_subObjParents.insert(CreateObjPath(group, channel)).first;
    // A sibling sub-object may have removed the parent already, so finding none is normal.
    if (vuxObj* parent = Find(channelPath)) Remove(*parent);
  }
  // Waits for the end of the walk, because it renumbers the objects.
  Compact();
}

bool FileObjects::IsSubObjSkipped(std::string_view path) const {
  if (!HasSubObjs()) return false;
  return GetObjPathLevel(path) == vuxObjKindFile || m_subObjParents.count(path) != 0;
}

void FileObjects::CheckNotSubObjSkipped(std::string_view path) const {
  // The set holds groups as well, and those stay usable, hence the test for a channel.
  if (m_subObjParents.count(path) != 0 && GetObjPathLevel(path) == vuxObjKindChannel) {
    ThrowVuxError(vuxErrHasSubObjects);
  }
}

}  // namespace vuxo
