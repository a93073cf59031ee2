#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source/model/obj_lookup.h"

namespace vuxo {

// Walks the paths of a file's groups in the order in which they first appear in its table, and
// picks up groups that are added meanwhile.
class vuxIterByGroup {
 public:
  explicit vuxIterByGroup(const vuxObjLookUp& fileObjs) : m_fileObjs(fileObjs) {}

  // Starts before the first group, or before `groupPath` (vuxErrObjectNotFound) unless it is null.
  void Init(const char* groupPath);

  // Whether nextItem moves on or delivers the same group again.
  void SetAdvance(bool advance) { m_advance = advance; }

  // The group to read now, and the one that comes after it. Raise vuxErrEndOfData when there is
  // none.
  const std::string& nextItem(bool& isLast);
  const std::string& curItem();

  // Undoes a nextItem that has succeeded.
  void TakeBackItem() noexcept { m_deliveredCnt -= m_advance ? 1 : 0; }

  void RequestRebuild() noexcept { m_rebuild = true; }

 private:
  void Refresh();
  const std::string& GetGroup(size_t position) const;

  const vuxObjLookUp& m_fileObjs;
  std::vector<std::string> m_groups;
  size_t m_deliveredCnt = 0;
  uint64_t m_seenCnt = 0;  // the table's addedCnt when the list was last brought up to date
  bool m_advance = true;
  bool m_rebuild = false;
};

}  // namespace vuxo
