/*
 * Holds a list of path tests and lets an object path through when one of them accepts it. AddElem
 * turns a group's name into its path up front, so that isMatch compares paths with paths.
 */
#include "source/buffer/filter.h"

#include <algorithm>
#include <utility>

#include "source/format/object_path.h"

namespace vuxo {

bool vuxFilterElem::isMatch(std::string_view path) const {
  // Where an empty pattern is tested for, it matches nothing; without that test, an empty prefix
  // would match every path.
  switch (kind) {
    case vuxFilterPathPrefix:
      return !pattern.empty() && path.substr(0, pattern.size()) == pattern;
    case vuxFilterGroupName:
      return !pattern.empty() && IsInGroup(path, pattern);
    case vuxFilterChannelName:
      return GetChannelNameFromObjPath(path) == pattern;
    case vuxFilterChannelsOfGroup:
      return !pattern.empty() && IsInGroup(path, pattern) &&
             GetObjPathLevel(path) == vuxObjKindChannel;
    case vuxFilterAllGroups:
      return GetObjPathLevel(path) == vuxObjKindGroup;
    default:
      return path == pattern;
  }
}

void vuxFilter::AddElem(std::string_view name, uint32_t kind) {
  if (kind > vuxFilterAllGroups) return;
  const bool namesGroup = kind == vuxFilterGroupName || kind == vuxFilterChannelsOfGroup;
  // An empty name stays empty instead of becoming a path, so that isMatch still recognizes it as
  // empty.
  m_elems.push_back(
      {kind, namesGroup && !name.empty() ? CreateObjPath(name) : std::string(name), {}});
}

void vuxFilter::AddPropElem(std::string_view path, std::vector<std::string> propNames) {
  m_elems.push_back({vuxFilterPathWithProps, std::string(path), std::move(propNames)});
}

bool vuxFilter::isMatch(std::string_view path) const {
  return m_elems.empty() ||
         std::any_of(m_elems.begin(), m_elems.end(),
                     [&](const vuxFilterElem& elem) { return elem.isMatch(path); });
}

}  // namespace vuxo
