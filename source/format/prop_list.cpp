/*
 * Keeps owned properties in a vector, in order, beside a map from name to position. A name has one
 * map entry, which leads to its first property and whose key is a view into that property's own
 * name. So a key must move to a survivor, or be erased, before its property is destroyed. Insert,
 * Remove and RemoveIf reorder the vector first and then let KeepFirst put the map right.
 */
#include "source/format/prop_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "source/format/reserve.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {

const vuxPropAbs& vuxPropList::At(uint32_t position) const {
  if (position >= size()) ThrowVuxError(vuxErrBadProperty);
  return *m_props[position];
}

const vuxPropAbs* vuxPropList::Find(std::string_view name) const {
  const uint32_t position = FindPosition(name);
  return position == vuxNoId ? nullptr : m_props[position].get();
}

uint32_t vuxPropList::FindPosition(std::string_view name) const {
  const auto entry = m_positions.find(name);
  return entry == m_positions.end() ? vuxNoId : entry->second;
}

// try_emplace leaves an existing entry alone, so a repeated name still leads to its first
// property. If push_back raises, the guard takes a new entry back, whose key would otherwise
// outlive the property.
void vuxPropList::Append(PropPtr prop) {
  const auto added = m_positions.try_emplace(prop->GetName(), size());
  ScopeGuard undo([&] {
    if (added.second) m_positions.erase(added.first);
  });
  m_props.push_back(std::move(prop));
  undo.Dismiss();
}

void vuxPropList::Set(PropPtr prop) {
  const auto entry = m_positions.find(prop->GetName());
  if (entry == m_positions.end()) return Append(std::move(prop));
  Replace(entry, std::move(prop));
}

void vuxPropList::Insert(uint32_t position, PropPtr prop) {
  if (position > size()) ThrowVuxError(vuxErrBadProperty);
  Append(std::move(prop));
  // Moves the appended property into place: X inserted at 1 into a, b, c gives a, X, b, c.
  std::rotate(m_props.data() + position, &m_props.back(), m_props.data() + size());
  KeepFirst(size());
}

void vuxPropList::Remove(uint32_t position) noexcept {
  if (position >= size()) return;
  std::rotate(&m_props[position], &m_props[position] + 1, m_props.data() + size());
  KeepFirst(size() - 1);
}

void vuxPropList::RemoveIf(bool (*isUnwanted)(const vuxPropAbs&)) noexcept {
  // Swapping keeps the unwanted ones alive for as long as their names are keys.
  uint32_t keptCnt = 0;
  for (PropPtr& prop : m_props) {
    if (!isUnwanted(*prop)) prop.swap(m_props[keptCnt++]);
  }
  if (keptCnt != size()) KeepFirst(keptCnt);
}

void vuxPropList::Clear() noexcept { *this = vuxPropList(); }

void vuxPropList::ReserveFor(const vuxPropList& other) {
  if (!empty()) ReserveMore(m_props, other.size());
}

void vuxPropList::MergeFrom(vuxPropList& other) noexcept {
  if (empty()) std::swap(*this, other);
  for (PropPtr& prop : other.m_props) {
    // A new name brings its map node along, so that nothing is allocated here.
    Positions::node_type node = other.m_positions.extract(prop->GetName());
    // When a name is repeated within `other`, its second extract yields an empty node. By then the
    // first has entered the name here, so that node goes unused.
    const auto entry = m_positions.find(prop->GetName());
    if (entry != m_positions.end()) {
      Replace(entry, std::move(prop));
    } else {
      node.mapped() = size();
      m_positions.insert(std::move(node));
      m_props.push_back(std::move(prop));
    }
  }
  other.Clear();
}

void vuxPropList::Replace(Positions::iterator entry, PropPtr prop) noexcept {
  const uint32_t position = entry->second;
  // Must precede the assignment, which destroys the old property and the name that the key views.
  PointAt(entry, prop->GetName(), position);
  m_props[position] = std::move(prop);
}

void vuxPropList::PointAt(Positions::iterator entry, std::string_view name,
                          uint32_t position) noexcept {
  const auto next = std::next(entry);
  Positions::node_type node = m_positions.extract(entry);
  node.key() = name;
  node.mapped() = position;
  m_positions.insert(next, std::move(node));
}

void vuxPropList::KeepFirst(uint32_t count) noexcept {
  if (count == 0) return Clear();
  // Backwards, so that a repeated name ends up with its first property.
  for (uint32_t position = size(); position-- > 0;) {
    const std::string& name = m_props[position]->GetName();
    PointAt(m_positions.find(name), name, position);
  }
  // Names that occur only in the dropped tail still have positions from `count` up. Their entries
  // go before resize destroys the strings behind the keys.
  for (auto entry = m_positions.begin(); entry != m_positions.end();) {
    entry = entry->second < count ? std::next(entry) : m_positions.erase(entry);
  }
  m_props.resize(count);
}

}  // namespace vuxo
