/*
 * Keeps a list of group paths taken from the file's object table, and a count that marks the group
 * delivered last. nextItem returns the group at the count minus one, while curItem uses the count
 * itself as an index and so returns the group after it. Init, nextItem and curItem first call
 * Refresh, which may move the count along with its group.
 */
#include "source/buffer/group_iterator.h"

#include <algorithm>
#include <set>
#include <utility>

#include "source/format/object_path.h"

namespace vuxo {
namespace {

// The number of groups when it is not among them.
size_t FindGroup(const std::vector<std::string>& groups, std::string_view path) {
  return static_cast<size_t>(std::find(groups.begin(), groups.end(), path) - groups.begin());
}

}  // namespace

void vuxIterByGroup::Init(const char* groupPath) {
  Refresh();
  const size_t position = groupPath != nullptr ? FindGroup(m_groups, groupPath) : 0;
  if (groupPath != nullptr && position == m_groups.size()) ThrowVuxError(vuxErrObjectNotFound);
  // For a group at index 2 the count becomes 2; nextItem then raises it to 3 and returns index 2.
  m_deliveredCnt = position;
  m_advance = true;
}

const std::string& vuxIterByGroup::nextItem(bool& isLast) {
  Refresh();
  if (m_advance) ++m_deliveredCnt;
  // Without an advance and with nothing delivered yet, there is no group to repeat.
  if (m_deliveredCnt == 0) ThrowVuxError(vuxErrEndOfData);
  isLast = m_deliveredCnt == m_groups.size();
  return GetGroup(m_deliveredCnt - 1);
}

const std::string& vuxIterByGroup::curItem() {
  Refresh();
  return GetGroup(m_deliveredCnt);
}

const std::string& vuxIterByGroup::GetGroup(size_t position) const {
  if (position >= m_groups.size()) ThrowVuxError(vuxErrEndOfData);
  return m_groups[position];
}

void vuxIterByGroup::Refresh() {
  if (!m_rebuild && m_seenCnt == m_fileObjs.addedCnt()) return;

  // Without a rebuild, known groups keep their places and new ones go behind them. A rebuild drops
  // paths that the table no longer has.
  std::vector<std::string> groups = m_rebuild ? std::vector<std::string>() : m_groups;
  std::set<std::string> known(groups.begin(), groups.end());
  for (const vuxObj& obj : m_fileObjs) {
    std::string path = GetGroupPath(obj.GetName());
    if (path != kRootPath && known.insert(path).second) groups.push_back(std::move(path));
  }

  // Stay behind the group delivered last, wherever it is now.
  if (m_deliveredCnt != 0 && m_deliveredCnt <= m_groups.size()) {
    const size_t position = FindGroup(groups, m_groups[m_deliveredCnt - 1]);
    if (position != groups.size()) m_deliveredCnt = position + 1;
  }
  m_groups = std::move(groups);
  m_seenCnt = m_fileObjs.addedCnt();
  m_rebuild = false;
}

}  // namespace vuxo
