#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "source/format/property.h"

namespace vuxo {

// The properties of one object, in the order in which they were added and findable by name. A
// call that raises leaves the list as it was; an empty list holds no memory.
class vuxPropList {
 public:
  uint32_t size() const { return static_cast<uint32_t>(m_props.size()); }
  bool empty() const { return m_props.empty(); }
  auto begin() const { return m_props.begin(); }
  auto end() const { return m_props.end(); }

  // Raises vuxErrBadProperty when there is no such position.
  const vuxPropAbs& At(uint32_t position) const;

  // The first property of that name, or null; its position, or vuxNoId.
  const vuxPropAbs* Find(std::string_view name) const;
  uint32_t FindPosition(std::string_view name) const;

  // Adds the property at the end, even when its name is there already, as it may be in a file.
  void Append(PropPtr prop);

  // Replaces the property of the same name in its place, or else appends.
  void Set(PropPtr prop);

  // Later properties move up or down by one.
  void Insert(uint32_t position, PropPtr prop);
  void Remove(uint32_t position) noexcept;
  void RemoveIf(bool (*isUnwanted)(const vuxPropAbs&)) noexcept;
  void Clear() noexcept;

  // Sets every property of `other`, in order, and leaves it empty; an empty list takes them as
  // they are. It comes in two steps so that whatever can fail does so before anything changes.
  void ReserveFor(const vuxPropList& other);
  void MergeFrom(vuxPropList& other) noexcept;

 private:
  using Positions = std::map<std::string_view, uint32_t>;

  void Replace(Positions::iterator entry, PropPtr prop) noexcept;
  void PointAt(Positions::iterator entry, std::string_view name, uint32_t position) noexcept;

  // After the properties have changed places: drops all but the first `count` and renumbers.
  void KeepFirst(uint32_t count) noexcept;

  std::vector<PropPtr> m_props;
  Positions m_positions;  // the keys are the properties' own names
};

}  // namespace vuxo
