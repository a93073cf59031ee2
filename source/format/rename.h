// A file is only ever appended to, so a rename is written as one more entry under the old path,
// with a string property that holds the new name. No object keeps such a property.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "source/format/prop_list.h"

namespace vuxo {

inline constexpr std::string_view kPropUpdateGroupName = "QY_UpdateGroupName";
inline constexpr std::string_view kPropUpdateChannelName = "QY_UpdateChannelName";

struct vuxRename {
  std::string oldPath;
  std::string newPath;
  vuxObjKind kind;  // a group takes its channels along
};

// Removes the rename properties (those of string type) from an entry's properties and returns
// what they ask for, unless that leaves the path as it is. An empty name, a channel name on a
// group and either name on the file object ask for nothing. A name ends at a zero byte.
std::optional<vuxRename> TakeRename(std::string_view path, vuxPropList& props);

void RemoveRenameProps(vuxPropList& props) noexcept;

}  // namespace vuxo
