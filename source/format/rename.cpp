/*
 * Turns the rename properties of an entry into an old and a new path, and strips them from the
 * list. The names are first gathered as views into the properties, then combined with the parts of
 * the old path, and only then are the properties removed.
 */
#include "source/format/rename.h"

#include <utility>

#include "source/format/object_path.h"

namespace vuxo {
namespace {

bool IsRenameProp(const vuxPropAbs& prop) {
  return prop.getType() == vuxTypeString &&
         (prop.GetName() == kPropUpdateGroupName || prop.GetName() == kPropUpdateChannelName);
}

// Empty where the name stays.
struct NewNames {
  std::string_view group;
  std::string_view channel;
};

// Of a repeated property, the last one counts.
NewNames FindNewNames(const vuxPropList& props) {
  NewNames names;
  for (const PropPtr& prop : props) {
    if (!IsRenameProp(*prop)) continue;
    const std::string_view text = prop->getText();
    const bool isForGroup = prop->GetName() == kPropUpdateGroupName;
    (isForGroup ? names.group : names.channel) = text.substr(0, text.find('\0'));
  }
  return names;
}

std::optional<vuxRename> PlanRename(std::string_view path, NewNames names) {
  if (names.group.empty() && names.channel.empty()) return std::nullopt;
  const vuxObjKind kind = GetObjPathLevel(path);
  if (kind == vuxObjKindFile) return std::nullopt;
  if (kind == vuxObjKindGroup && names.group.empty()) return std::nullopt;

  std::string group = GetGroupNameFromObjPath(path);
  std::string channel = GetChannelNameFromObjPath(path);
  if (!names.group.empty()) group = names.group;
  // A channel's entry can change its group too: with only the group name h, channel c of group g
  // moves to group h and stays c.
  if (!names.channel.empty() && kind == vuxObjKindChannel) channel = names.channel;

  std::string newPath = CreateObjPath(group, channel);
  if (newPath == path) return std::nullopt;
  return vuxRename{std::string(path), std::move(newPath), kind};
}

}  // namespace

std::optional<vuxRename> TakeRename(std::string_view path, vuxPropList& props) {
  // Planning copies the names into the new path; the views would dangle once the properties are
  // gone.
  std::optional<vuxRename> rename = PlanRename(path, FindNewNames(props));
  RemoveRenameProps(props);
  return rename;
}

void RemoveRenameProps(vuxPropList& props) noexcept { props.RemoveIf(IsRenameProp); }

}  // namespace vuxo
