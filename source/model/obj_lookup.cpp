#include "source/model/obj_lookup.h"

#include <algorithm>
#include <utility>

namespace vuxo {

uint32_t vuxObjLookUp::FindObjId(std::string_view path) const {
  const auto found = m_ids.find(path);
  return found != m_ids.end() ? found->second : vuxNoId;
}

vuxObj* vuxObjLookUp::Find(std::string_view path) const {
  const uint32_t id = FindObjId(path);
  return id != vuxNoId ? m_slots[id].obj.get() : nullptr;
}

std::vector<uint32_t> vuxObjLookUp::GetChildIds(std::string_view groupPath) const {
  if (groupPath.empty()) return {};  // a file may have such an object, and every path begins so
  const std::string prefix = std::string(groupPath) + "/'";
  std::vector<uint32_t> ids;
  for (auto entry = m_ids.lower_bound(prefix);
       entry != m_ids.end() && entry->first.substr(0, prefix.size()) == prefix; ++entry) {
    ids.push_back(entry->second);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

vuxObj& vuxObjLookUp::Add(std::string_view path) {
  while (m_freeHint < m_usedSlots && m_slots[m_freeHint].held) ++m_freeHint;
  const uint32_t id = m_freeHint;
  if (id == m_slots.size()) {
    Slot added;
    added.obj = std::make_unique<vuxObj>(m_file);
    m_slots.push_back(std::move(added));
  }

  Slot& slot = m_slots[id];
  vuxObj& obj = *slot.obj;
  obj.SetName(path);
  if (slot.spareNode) {
    Enter(slot, id);
  } else {
    slot.position = m_ids.emplace(obj.GetName(), id).first;
  }
  obj.m_id = id;
  slot.held = true;
  m_usedSlots = std::max(m_usedSlots, id + 1);
  ++m_addedCnt;
  return obj;
}

void vuxObjLookUp::Enter(Slot& slot, uint32_t id) noexcept {
  slot.spareNode.key() = slot.obj->GetName();
  slot.spareNode.mapped() = id;
  // Channels mostly come in the order of their names; then the hint saves the search.
  slot.position = m_ids.insert(m_ids.end(), std::move(slot.spareNode));
}

void vuxObjLookUp::Remove(vuxObj& obj) noexcept {
  Slot& slot = m_slots[obj.id()];
  slot.spareNode = m_ids.extract(slot.position);
  slot.held = false;
  obj.Clear();
  m_freeHint = std::min(m_freeHint, obj.id());
  while (m_usedSlots > 0 && !m_slots[m_usedSlots - 1].held) --m_usedSlots;
}

void vuxObjLookUp::ReKeyObj(vuxObj& obj, std::string& path) noexcept {
  Slot& slot = m_slots[obj.id()];
  slot.spareNode = m_ids.extract(slot.position);
  obj.SwapName(path);
  Enter(slot, obj.id());
}

void vuxObjLookUp::Compact() noexcept {
  uint32_t newId = 0;
  for (uint32_t id = 0; id < m_usedSlots; ++id) {
    if (!m_slots[id].held) continue;
    if (id != newId) std::swap(m_slots[newId], m_slots[id]);
    m_slots[newId].obj->m_id = newId;
    m_slots[newId].position->second = newId;
    ++newId;
  }
  m_usedSlots = newId;
  m_freeHint = newId;
}

ReKeyTransaction::~ReKeyTransaction() {
  for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo) {
    undo->table->ReKeyObj(*undo->obj, undo->path);
  }
}

void ReKeyTransaction::ReKeyObj(vuxObjLookUp& table, vuxObj& obj, std::string newPath) {
  if (table.Find(newPath) != nullptr) ThrowVuxError(vuxErrPathExists);
  m_undo.push_back({&table, &obj, std::move(newPath)});
  table.ReKeyObj(obj, m_undo.back().path);
}

}  // namespace vuxo
