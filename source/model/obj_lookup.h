#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "source/model/obj.h"

namespace vuxo {

// A table of objects by id and by path. An object keeps its id and its address while it is held,
// and a new one takes the lowest free id.
class vuxObjLookUp {
 public:
  // Walks the objects in id order. Objects may be removed meanwhile.
  class iterator {
   public:
    iterator(const vuxObjLookUp& table, uint32_t id) : m_table(&table), m_id(id) {}
    vuxObj& operator*() const { return *m_table->m_slots[m_id].obj; }
    iterator& operator++() {
      m_id = m_table->FindHeldFrom(m_id + 1);
      return *this;
    }
    bool operator!=(const iterator& other) const { return m_id != other.m_id; }

   private:
    const vuxObjLookUp* m_table;
    uint32_t m_id;
  };

  explicit vuxObjLookUp(vuxFile* file) : m_file(file) {}

  uint32_t size() const { return static_cast<uint32_t>(m_ids.size()); }
  bool empty() const { return m_ids.empty(); }
  iterator begin() const { return {*this, FindHeldFrom(0)}; }
  iterator end() const { return {*this, vuxNoId}; }

  // Raises vuxErrBadObject when no object has the id.
  vuxObj& GetObj(uint32_t id) const {
    if (id >= m_slots.size() || !m_slots[id].held) ThrowVuxError(vuxErrBadObject);
    return *m_slots[id].obj;
  }

  // The object of that path, or null; its id, or vuxNoId.
  vuxObj* Find(std::string_view path) const;
  uint32_t FindObjId(std::string_view path) const;

  // The lowest id from `id` on that an object has, or vuxNoId.
  uint32_t FindHeldFrom(uint32_t id) const {
    for (; id < m_usedSlots; ++id) {
      if (m_slots[id].held) return id;
    }
    return vuxNoId;
  }

  // The objects below a group, in id order.
  std::vector<uint32_t> GetChildIds(std::string_view groupPath) const;

  // Counts every object ever added, so that a change in it tells that there may be new ones.
  uint64_t addedCnt() const { return m_addedCnt; }

  // A new object under a path that the table does not hold.
  vuxObj& Add(std::string_view path);
  void Remove(vuxObj& obj) noexcept;

  // Exchanges the object's path with `path`, which the table must not hold.
  void ReKeyObj(vuxObj& obj, std::string& path) noexcept;

  // Closes the gaps between the ids, keeping the order.
  void Compact() noexcept;

 private:
  using PathMap = std::map<std::string_view, uint32_t>;  // the keys are the objects' own names

  // A logger fills and empties its buffer's table with every flush. So a free slot keeps its
  // object and its map node for the next path, and that cycle allocates nothing.
  struct Slot {
    std::unique_ptr<vuxObj> obj;
    PathMap::iterator position;  // while it is held
    PathMap::node_type spareNode;
    bool held = false;
  };

  void Enter(Slot& slot, uint32_t id) noexcept;

  vuxFile* m_file;
  std::vector<Slot> m_slots;
  PathMap m_ids;
  uint32_t m_usedSlots = 0;  // every slot from here on is free
  uint32_t m_freeHint = 0;   // every slot before this one is held
  uint64_t m_addedCnt = 0;
};

// Gives objects new paths, and their old ones back at the end of the scope unless it is committed.
class ReKeyTransaction {
 public:
  ReKeyTransaction() = default;
  ReKeyTransaction(const ReKeyTransaction&) = delete;
  ReKeyTransaction& operator=(const ReKeyTransaction&) = delete;
  ~ReKeyTransaction();

  // Raises vuxErrPathExists when the table holds the new path.
  void ReKeyObj(vuxObjLookUp& table, vuxObj& obj, std::string newPath);
  void Commit() noexcept { m_undo.clear(); }

 private:
  struct Undo {
    vuxObjLookUp* table;
    vuxObj* obj;
    std::string path;
  };
  std::vector<Undo> m_undo;
};

}  // namespace vuxo
