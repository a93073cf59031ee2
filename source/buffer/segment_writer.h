#pragma once

#include <cstdint>

#include "source/buffer/segment_image.h"
#include "source/buffer/sgmt.h"

namespace vuxo {

// The flush of a buffer, in three phases. The first plans the segment and sets aside all the memory
// that the third needs; the second writes, and takes that back if it fails; and the third, which
// hands the objects over to the file, cannot fail. So a flush happens wholly or not at all.
class SegmentWriter {
 public:
  explicit SegmentWriter(vuxSgmt& sgmt)
      : m_sgmt(sgmt), m_file(sgmt.file()), m_plan(m_file, sgmt.m_objects, sgmt.m_staging) {}

  void Flush(uint32_t mode, bool align);

  // Modes 2 and 3 complete the last segment and wait for the device.
  static bool Finishes(uint32_t mode) { return mode == vuxFlushFinish || mode == vuxFlushCommit; }

 private:
  enum class Output { kNothing, kRawData, kSegment };

  uint64_t GetWritePosition() const;
  Output PrepareImage(uint64_t position, bool align);
  vuxLeadIn MakeLeadIn();
  void Append(Output output, bool finish);
  void PrepareHandOver(Output output, ReKeyTransaction& renames);
  void Write(Output output, bool finish);
  void HandOver(Output output) noexcept;
  void Overwrite(uint64_t position);
  void EndFlush(Output output, uint64_t position) noexcept;

  vuxSgmt& m_sgmt;
  vuxFile& m_file;
  SegmentPlan m_plan;
  SegmentImage m_image;
};

}  // namespace vuxo
