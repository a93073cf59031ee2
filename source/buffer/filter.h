#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vuxo {

// One test of an object path, of one of the vuxFilter kinds.
struct vuxFilterElem {
  bool isMatch(std::string_view path) const;

  uint32_t kind;
  std::string pattern;                 // for the two kinds that name a group, its path
  std::vector<std::string> propNames;  // of vuxFilterPathWithProps
};

// Decides which of the file's objects a read brings into a buffer.
class vuxFilter {
 public:
  // Any kind up to vuxFilterAllGroups; another adds nothing.
  void AddElem(std::string_view name, uint32_t kind);
  void AddPropElem(std::string_view path, std::vector<std::string> propNames);
  void Clear() { m_elems.clear(); }

  const std::vector<vuxFilterElem>& elems() const { return m_elems; }

  // An empty filter lets everything through, any other what one of its elements matches.
  bool isMatch(std::string_view path) const;

 private:
  std::vector<vuxFilterElem> m_elems;
};

}  // namespace vuxo
