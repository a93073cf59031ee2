#pragma once

#include <vector>

#include "source/buffer/adv_layout.h"
#include "source/buffer/staging.h"
#include "source/file/file.h"

namespace vuxo {

// Decides what the next segment of a buffer holds: which objects, in what layout, and which of them
// need an entry in the metadata. Making a plan changes nothing in the file, so everything that can
// be refused is refused here. One plan serves flush after flush, to keep its memory.
class SegmentPlan {
 public:
  struct Entry {
    const SegmentLayout::Member* member;
    vuxPropList props;  // those that change
  };

  SegmentPlan(vuxFile& file, const vuxObjLookUp& objects, const SegmentStaging& staging)
      : m_file(file), m_objects(objects), m_staging(staging) {}

  // `followsLastSgmt` is false when the segment goes somewhere before the last one of the file.
  void Make(bool force, bool followsLastSgmt);

  // The buffer objects that go into the segment; and those together with the ones that have
  // nothing to say. The rest are held back.
  const std::vector<vuxObj*>& written() const { return m_written; }
  const std::vector<vuxObj*>& finished() const { return m_finished; }

  SegmentLayout& layout() { return m_layout; }
  bool startsNewObjList() const { return m_newObjList; }
  std::vector<Entry>& entries() { return m_entries; }

 private:
  void SelectObjects(bool force);
  void AddRestatedObjects();
  void ListWrittenObjects(const PelkoIndexes& pelkoIndexes);
  bool IsBlockWithoutDeclarations() const;
  void ContinueInterleavedList();
  void CheckLayout() const;
  void CheckRawDataIsComplete() const;
  bool DecideNewObjList() const;
  bool NeedsEntry(size_t position) const;
  void CollectEntries(bool restates);

  vuxFile& m_file;
  const vuxObjLookUp& m_objects;
  const SegmentStaging& m_staging;

  std::vector<vuxObj*> m_written;
  std::vector<vuxObj*> m_finished;
  SegmentLayout m_layout;
  std::vector<const vuxObj*> m_sources;  // the buffer object of each member, or null
  bool m_newObjList = false;
  std::vector<Entry> m_entries;
};

}  // namespace vuxo
