/*
 * Splits object paths into names and builds them again, undoing and redoing the doubling of
 * quotes. Reading rests on ParseObjPathComponent, which shortens the view it is given, so calling
 * it repeatedly walks down the path. The functions that make a related path take names out and
 * hand them to CreateObjPath, so anything below the channel is dropped.
 */
#include "source/format/object_path.h"

#include <algorithm>

#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr char kQuote = '\'';
constexpr std::string_view kComponentStart = "/'";

void AppendComponent(std::string& path, std::string_view name) {
  path += kComponentStart;
  for (const char byte : name) {
    // The name a'b becomes /'a''b'.
    if (byte == kQuote) path += kQuote;
    path += byte;
  }
  path += kQuote;
}

// The name at `depth`, where that of the group is at 0.
std::string GetComponent(std::string_view path, int depth) {
  // A path that runs out early does no harm: an empty view and "/" both give an empty name again.
  for (; depth > 0; --depth) ParseObjPathComponent(path);
  return ParseObjPathComponent(path);
}

char TakeByte(std::string_view& text) {
  const char byte = text.front();
  text.remove_prefix(1);
  return byte;
}

}  // namespace

std::string ParseObjPathComponent(std::string_view& path) {
  if (path == kRootPath) return {};
  if (path.size() == 1) ThrowVuxError(vuxErrBadObject);

  // Stored files may rely on two leniencies: the opening bytes are not examined, and the last
  // closing quote may be missing.
  std::string_view rest = path.substr(std::min(path.size(), kComponentStart.size()));
  std::string name;
  while (!rest.empty()) {
    const char byte = TakeByte(rest);
    if (byte == kQuote) {
      // A quote closes the name only at the end or before a slash or zero byte. Any other quote
      // must be the first of a pair, so /'a''b' gives a'b, while /'a'b raises.
      if (rest.empty() || rest.front() == '/' || rest.front() == '\0') break;
      if (TakeByte(rest) != kQuote) ThrowVuxError(vuxErrBadObject);
    }
    name += byte;
  }
  // What is left begins at the slash of the next component: /'g'/'c' gives g and leaves /'c'.
  path = rest;
  return name;
}

std::string GetGroupNameFromObjPath(std::string_view path) { return GetComponent(path, 0); }

std::string GetChannelNameFromObjPath(std::string_view path) { return GetComponent(path, 1); }

vuxObjKind GetObjPathLevel(std::string_view path) {
  if (path.size() == 1) return vuxObjKindFile;
  return GetChannelNameFromObjPath(path).empty() ? vuxObjKindGroup : vuxObjKindChannel;
}

bool IsSubObjPath(std::string_view path) {
  return path.size() != 1 && !GetComponent(path, 2).empty();
}

std::string CreateObjPath(std::string_view group, std::string_view channel) {
  if (group.empty()) {
    if (!channel.empty()) ThrowVuxError(vuxErrBadArgument);
    return std::string(kRootPath);
  }
  std::string path;
  AppendComponent(path, group);
  if (!channel.empty()) AppendComponent(path, channel);
  return path;
}

std::string GetGroupPath(std::string_view path) {
  return CreateObjPath(GetGroupNameFromObjPath(path));
}

std::string BuildChannelPath(std::string_view path, std::string_view channel) {
  return CreateObjPath(GetGroupNameFromObjPath(path), channel);
}

std::string ReplaceGroupInChannelPath(std::string_view path, std::string_view group) {
  return CreateObjPath(group, GetChannelNameFromObjPath(path));
}

bool IsInGroup(std::string_view path, std::string_view groupPath) {
  if (path.substr(0, groupPath.size()) != groupPath) return false;
  // The path /'a''b' also begins with /'a', but a quote follows there instead of a slash.
  return path.size() == groupPath.size() || path[groupPath.size()] == '/';
}

}  // namespace vuxo
