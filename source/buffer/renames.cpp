// A rename changes the paths in the buffer at once and stages a rename property. The file's objects
// follow when that is flushed; until then the buffer holds a claim on the file. What is refused
// here is whatever would make two objects meet on one path when the file is loaded.
#include <utility>

#include "source/buffer/sgmt.h"
#include "source/format/object_path.h"

namespace vuxo {
namespace {

// A rename property that is ready to be set, which then cannot fail.
class PreparedProp {
 public:
  PreparedProp(vuxObj& obj, std::string_view name, std::string_view text) : m_obj(&obj) {
    m_props.Append(vuxCreateStringProp(name, text));
    obj.EditProps().ReserveFor(m_props);
  }
  void Set() { m_obj->SetProps(m_props); }

 private:
  vuxObj* m_obj;
  vuxPropList m_props;
};

std::string MoveToGroup(const std::string& path, std::string_view oldGroupPath,
                        const std::string& newGroupPath) {
  return newGroupPath + path.substr(oldGroupPath.size());
}

// The group that a loader has the channel in when it comes to rename the groups.
std::string GetGroupBeforeGroupRenames(const vuxObj& channel) {
  const vuxPropAbs* move = channel.GetProps().Find(kPropUpdateGroupName);
  if (move != nullptr && move->getType() == vuxTypeString) return CreateObjPath(move->getText());
  return GetGroupPath(channel.stored().GetName());
}

}  // namespace

void vuxSgmt::SetProp(uint32_t id, PropPtr prop) {
  vuxObj& obj = GetObj(id);
  const bool isName = prop->GetName() == kPropName;
  const bool namesGroup = prop->GetName() == kPropUpdateGroupName;
  const bool namesChannel = prop->GetName() == kPropUpdateChannelName;
  const bool hasImplicitNames = m_file.IsVersionAtLeast(vuxVersion4713);

  if (prop->getType() != vuxTypeString) {
    if (hasImplicitNames && (isName || namesGroup || namesChannel)) {
      ThrowVuxError(vuxErrNotStringProperty);
    }
    obj.SetProp(std::move(prop));
    return;
  }

  // The level decides and not the kind, because that is what a loader goes by.
  const bool namesItself = isName && hasImplicitNames;
  if (obj.level() == vuxObjKindGroup && (namesItself || namesGroup)) {
    RenameGroup(obj, prop->getText());
  } else if (obj.level() == vuxObjKindChannel && (namesItself || namesChannel || namesGroup)) {
    RenameObj(obj, prop->getText(), namesGroup);
  } else {
    obj.SetProp(std::move(prop));
  }
}

void vuxSgmt::RenameObj(vuxObj& channel, std::string_view newName, bool groupPart) {
  const std::string& path = channel.GetName();
  if (newName == (groupPart ? GetGroupNameFromObjPath(path) : GetChannelNameFromObjPath(path))) {
    return;
  }
  CheckMayRename(newName);
  if (IsSubObjPath(path)) ThrowVuxError(vuxErrHasSubObjects);

  ReKeyTransaction transaction;
  ReKeyObj(channel,
           groupPart ? ReplaceGroupInChannelPath(path, newName) : BuildChannelPath(path, newName),
           transaction);
  PreparedProp prop(channel, groupPart ? kPropUpdateGroupName : kPropUpdateChannelName, newName);
  if (groupPart) EnsureTargetGroup(CreateObjPath(newName));

  transaction.Commit();
  prop.Set();
  ClaimFileForRename(channel, groupPart ? kPathUpdateGroup : kPathUpdateChannel);
}

void vuxSgmt::EnsureTargetGroup(const std::string& groupPath) {
  if (m_objects.Find(groupPath) != nullptr) return;
  const vuxObj* inFile = m_file.objects().Find(groupPath);
  if (inFile == nullptr) {
    AddNewObj(groupPath, vuxObjKindUnset);
  } else if (inFile->pathUpdateBits() != 0) {
    ThrowVuxError(vuxErrPathExists);  // it is being renamed, and would take the channel along
  }
}

void vuxSgmt::RenameGroup(vuxObj& group, std::string_view newName) {
  if (newName == GetGroupNameFromObjPath(group.GetName())) return;
  CheckMayRename(newName);
  const std::string oldPath = group.GetName();
  const std::string& pathInFile = group.stored().GetName();  // differs on a second rename
  const std::string newPath = CreateObjPath(newName);
  CheckChildrenCanMove(pathInFile, newPath);

  ReKeyTransaction transaction;
  std::vector<PreparedProp> props;
  const std::vector<uint32_t> childIds = m_objects.GetChildIds(oldPath);
  ReKeyObj(group, newPath, transaction);
  props.emplace_back(group, kPropUpdateGroupName, newName);
  for (const uint32_t id : childIds) {
    vuxObj& child = GetObj(id);
    ReKeyObj(child, MoveToGroup(child.GetName(), oldPath, newPath), transaction);
    // A channel that joined under a name which the file never hears of needs a move of its own.
    if (GetGroupBeforeGroupRenames(child) != pathInFile) {
      props.emplace_back(child, kPropUpdateGroupName, newName);
    }
  }
  std::map<std::string, std::string> aliases{{pathInFile, newPath}, {newPath, pathInFile}};

  transaction.Commit();
  for (PreparedProp& prop : props) prop.Set();
  ClaimFileForRename(group, kPathUpdateGroup);
  for (const uint32_t id : childIds) ClaimFileForRename(GetObj(id), kPathUpdateGroup);
  m_groupAliases.erase(pathInFile);
  m_groupAliases.erase(oldPath);
  m_groupAliases.merge(aliases);
}

// The channels of a group move with it, whether this buffer holds them or not.
void vuxSgmt::CheckChildrenCanMove(const std::string& oldPath, const std::string& newPath) const {
  const vuxObjLookUp& fileObjs = m_file.objects();
  for (const vuxObjLookUp* table : {&fileObjs, &m_objects}) {
    for (const uint32_t id : table->GetChildIds(oldPath)) {
      CheckPathIsFree(MoveToGroup(table->GetObj(id).GetName(), oldPath, newPath));
    }
  }
}

void vuxSgmt::CheckMayRename(std::string_view newName) const {
  if (newName.empty()) ThrowVuxError(vuxErrBadArgument);
  for (const auto& other : m_file.sgmts()) {
    if (other.get() != this && other->IsTransactionPending()) {
      ThrowVuxError(vuxErrTransactionPending);
    }
  }
}

void vuxSgmt::CheckPathIsFree(std::string_view path) const {
  const auto check = [&](std::string_view candidate) {
    if (m_file.objects().Find(candidate) != nullptr || m_objects.Find(candidate) != nullptr) {
      ThrowVuxError(vuxErrPathExists);
    }
  };
  check(path);
  const auto alias = m_groupAliases.find(GetGroupPath(path));
  if (alias != m_groupAliases.end() && IsInGroup(path, alias->first)) {
    check(MoveToGroup(std::string(path), alias->first, alias->second));
  }
}

void vuxSgmt::ReKeyObj(vuxObj& obj, const std::string& newPath, ReKeyTransaction& transaction) {
  CheckPathIsFree(newPath);
  if (m_file.objects().IsSubObjSkipped(newPath)) ThrowVuxError(vuxErrPathExists);
  if (m_file.objects().IsSubObjSkipped(obj.GetName())) ThrowVuxError(vuxErrHasSubObjects);
  transaction.ReKeyObj(m_objects, obj, newPath);
}

void vuxSgmt::ReKeyToFileObjs(ReKeyTransaction& transaction) {
  for (vuxObj& obj : m_objects) {
    const std::string& pathInFile = obj.stored().GetName();
    if (obj.GetName() != pathInFile) transaction.ReKeyObj(m_objects, obj, pathInFile);
  }
}

bool vuxSgmt::HasPathUpdate() const { return m_file.claimingSgmt() == this; }

void vuxSgmt::CheckFileNotClaimed() const {
  if (m_file.claimingSgmt() != nullptr && !HasPathUpdate()) ThrowVuxError(vuxErrFileClaimed);
}

void vuxSgmt::ClaimFileForRename(vuxObj& obj, uint32_t bits) noexcept {
  obj.AddPathUpdate(bits);
  m_file.SetClaimingSgmt(this);
}

void vuxSgmt::ReleaseClaim() noexcept {
  if (!HasPathUpdate()) return;
  for (vuxObj& obj : m_objects) obj.ClearPathUpdate();
  m_groupAliases.clear();
  m_file.SetClaimingSgmt(nullptr);
}

}  // namespace vuxo
