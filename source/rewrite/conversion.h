// The format versions differ in how an object is named. In 4712 kPropName is a property like any
// other. In 4713 it is not stored for a group or channel: it stands for the name in the path.
// These change the objects of a private file in memory, ready for a rewrite.
#pragma once

#include <string>

#include "source/file/file.h"

namespace vuxo {

// Groups and channels without kPropName get their name as their first property.
void ConvertTo4712(vuxFile& file);

// A group or channel with kPropName keeps its value in a property called `replacementName`; one
// that has such a property already raises vuxErrPathExists. Without a replacement name, the value
// becomes the object's name, numbered if that is taken. The file object gets a name if it has none.
void ConvertTo4713(vuxFile& file, const std::string& replacementName);

}  // namespace vuxo
