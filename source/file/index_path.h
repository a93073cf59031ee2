// Keeping a data file apart from the index files of others.
#pragma once

#include <string>

namespace vuxo {

// Raises vuxErrFileOperation when a data file at `dataPath` would share a disk file with another
// data file: when `dataPath` is, or links to, the index path of a data file that exists, or when a
// data file, not an index file, lies at the index path of `dataPath`. Each would take the other's
// segments for its own, or write over them. Which files are open is for the registry to tell. It
// waits on nothing.
void CheckApartFromOtherDataFiles(const std::string& dataPath);

// Raises vuxErrFileOperation when the index path of the data file at `dataPath`, which exists,
// leads to that very file, through a link or as a second name of it: its headers would go into
// the values. An empty data file has no lead-in that would give it away.
void CheckIndexIsNotDataFile(const std::string& dataPath);

}  // namespace vuxo
