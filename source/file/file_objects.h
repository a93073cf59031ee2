#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "source/format/rename.h"
#include "source/model/obj_lookup.h"

namespace vuxo {

// The table of an open file's objects: the file object, groups and channels.
class FileObjects : public vuxObjLookUp {
 public:
  using vuxObjLookUp::vuxObjLookUp;

  // A new object has the kind that its path says. A malformed path raises vuxErrBadObject.
  vuxObj& AddObjIfAbsent(std::string_view path);

  // Removes an object that was created and then given up before any segment mentioned it.
  bool RemoveIfAbandoned(vuxObj& obj) noexcept;

  // Channel renames come first, since their old paths still carry the old group name. A new path
  // that is taken raises vuxErrPathExists or, with `unique`, gets a number.
  void ApplyRenames(const std::vector<vuxRename>& renames, bool unique,
                    ReKeyTransaction& transaction);

  // Objects below a channel are not served, and neither is their channel. This removes both after
  // loading, renumbers the rest and remembers which groups and channels had any.
  void SkipSubObjs();
  bool HasSubObjs() const { return !m_subObjParents.empty(); }

  // Whether sub-objects lay below the path; for the root, whether there were any.
  bool IsSubObjSkipped(std::string_view path) const;
  // Raises vuxErrHasSubObjects for a channel that had sub-objects.
  void CheckNotSubObjSkipped(std::string_view path) const;

 private:
  std::string MakeUniqueName(const std::string& path) const;
  void MoveChildren(const std::string& oldPath, const std::string& newPath,
                    ReKeyTransaction& transaction);

  std::set<std::string, std::less<>> m_subObjParents;
};

}  // namespace vuxo
