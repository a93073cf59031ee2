// An object path is "/" for the file, /'group' for a group and /'group'/'channel' for a channel.
// A quote inside a name is doubled. A malformed path raises vuxErrBadObject.
#pragma once

#include <string>
#include <string_view>

#include "interface/vuxo.h"

namespace vuxo {

inline constexpr std::string_view kRootPath = "/";

// Takes the first component off `path` and returns its name. "/" stays, and gives an empty name.
std::string ParseObjPathComponent(std::string_view& path);

// Empty when the path has no such component.
std::string GetGroupNameFromObjPath(std::string_view path);
std::string GetChannelNameFromObjPath(std::string_view path);

// The kind of object that the path names. A sub-object counts as a channel.
vuxObjKind GetObjPathLevel(std::string_view path);

// Whether the path goes on below a channel.
bool IsSubObjPath(std::string_view path);

// Empty names are left out. A channel without a group raises vuxErrBadArgument.
std::string CreateObjPath(std::string_view group, std::string_view channel = {});

// The path of the group that `path` names or lies in.
std::string GetGroupPath(std::string_view path);

// The path of `channel` in the group of `path`.
std::string BuildChannelPath(std::string_view path, std::string_view channel);

// The same channel in `group`; for a group path, the path of `group`.
std::string ReplaceGroupInChannelPath(std::string_view path, std::string_view group);

// Whether `path` is `groupPath` or lies below it. The group a'b does not lie in the group a.
bool IsInGroup(std::string_view path, std::string_view groupPath);

}  // namespace vuxo
