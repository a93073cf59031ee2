#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source/file/file.h"
#include "source/rewrite/kept_obj.h"

namespace vuxo {

struct RewriteTarget {
  std::string path;
  uint32_t version;
  ByteOrder order;
  ProgressCallback onProgress;
};

// Every object of the file with all its values.
std::vector<KeptObj> KeepAll(const vuxFile& source);

// Writes the objects as a data file of one segment, in which the values of each channel are one
// chunk, and waits until that is on the device. The source is only read; a failure may leave part
// of the target behind.
//
// A source with anything that the target could not hold is refused before the target is created:
// sub-objects, Pelko data, arrays and types that are never stored.
void WriteAsOneSgmt(const vuxFile& source, const std::vector<KeptObj>& kept,
                    const RewriteTarget& target);

}  // namespace vuxo
