#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source/file/file.h"
#include "source/rewrite/kept_obj.h"

namespace vuxo {

// Which values a data deletion takes out of a file.
struct vuxDataDeleteSpec {
  static constexpr uint64_t kAllValues = 0xFFFFFFFF;

  std::string groupName;
  std::vector<std::string> channelNames;  // none selects every channel of the group
  bool fromEnd = false;
  uint64_t count = 0;  // of each channel, or as many as it has
  // Otherwise a selected channel that ends up without values goes, and so does the group when
  // that leaves it without channels.
  bool keepObjects = true;
};

// What remains of the file. The waveform properties of its objects are corrected to match. A group
// that has neither an object nor channels, or a channel that the file does not have, raises
// vuxErrObjectNotFound.
std::vector<KeptObj> PlanDataDeletion(vuxFile& source, const vuxDataDeleteSpec& deletion);

}  // namespace vuxo
