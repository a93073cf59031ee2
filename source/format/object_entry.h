// A metadata block is a 32-bit count and that many object entries:
//
//   pathLength:u32  path  index  propertyCount:u32  property...
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "source/format/idx.h"
#include "source/format/prop_list.h"

namespace vuxo {

struct ObjEntry {
  std::string path;             // up to its first zero byte
  bool repeatsLastIdx = false;  // the raw data is described by the object's last index
  std::optional<vuxIdx> idx;    // with neither, the segment holds no raw data of the object
  vuxPropList props;
};

ObjEntry ReadObjEntry(ByteReader& reader);

// `idx` is null for an object without raw data. `previous` is the object's last index, when the
// entry may refer to that.
void WriteObjEntry(ByteWriter& flat, std::string_view path, const vuxIdx* idx,
                   const vuxIdx* previous, const vuxPropList& props);

}  // namespace vuxo
