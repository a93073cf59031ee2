#pragma once

#include <cstdint>
#include <vector>

#include "source/file/file_objects.h"
#include "source/file/segment_layout.h"
#include "source/format/object_entry.h"

namespace vuxo {

// Applies one metadata block after the other to the objects and to the object list.
class MetadataReader {
 public:
  MetadataReader(FileObjects& objects, SegmentLayout& layout, bool renameUnique)
      : m_objects(objects), m_members(layout.members()), m_renameUnique(renameUnique) {}

  // An object that is listed already keeps its place in the list; any other goes to the end.
  void ParseObjList(ByteReader& block);

 private:
  void ResolveRepeatedIdx(ObjEntry& entry) const;
  void List(vuxObj& obj, std::optional<vuxIdx>& idx);

  // By object id: where it was last put in the list, and the block that last gave it an index.
  struct Listing {
    size_t position = 0;
    uint64_t blockWithIdx = 0;
  };

  FileObjects& m_objects;
  std::vector<SegmentLayout::Member>& m_members;
  const bool m_renameUnique;
  std::vector<Listing> m_listings;
  uint64_t m_blockCnt = 0;
};

}  // namespace vuxo
