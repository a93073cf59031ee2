/*
 * Writes a new file from an open one: the objects in memory are first adjusted to the deletion or
 * the target version, then WriteAsOneSgmt writes them out.
 */
#include "source/file/file.h"
#include "source/rewrite/conversion.h"
#include "source/rewrite/data_deletion.h"
#include "source/rewrite/one_segment.h"

namespace vuxo {

void vuxFile::DefragmentTo(const std::string& targetPath, const vuxDataDeleteSpec* deletion,
                           const ProgressCallback& onProgress) {
  // Planning a deletion also corrects waveform properties in memory, so it has to come before the
  // properties are written.
  const std::vector<KeptObj> kept =
      deletion != nullptr ? PlanDataDeletion(*this, *deletion) : KeepAll(*this);
  WriteAsOneSgmt(*this, kept, {targetPath, m_version, m_order, onProgress});
}

void vuxFile::ConvertFormat(const std::string& targetPath, uint32_t version,
                            const std::string& replacementName) {
  RewriteTarget target{targetPath, version, m_order, nullptr};
  if (version == vuxVersion4712) {
    ConvertTo4712(*this);
    target.order = ByteOrder::kLittle;  // the only one that this version has
  } else if (version == vuxVersion4713) {
    ConvertTo4713(*this, replacementName);
  } else {
    ThrowVuxError(vuxErrVersionTooNew);
  }
  // KeptObj points at the objects, so the list is made once the conversion is done with them.
  WriteAsOneSgmt(*this, KeepAll(*this), target);
}

}  // namespace vuxo
