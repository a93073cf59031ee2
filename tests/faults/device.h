// What a device holds of the files, put together from the changes recorded to them, and what a
// loss of power could leave of them.
//
// A file's contents reach the device when the file is synced, and the names in a folder, which a
// create, a rename or a removal changes, when the folder is synced. A rename reaches the device
// whole, with the folder of its new name. On some file systems a new file's name also goes with the
// first sync of the file itself; a flush relies on that, as the README says.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/faults/recorded_changes.h"
#include "tests/support/random.h"

namespace vuxo::test {

using Files = std::map<std::string, std::string>;  // path to bytes

// When the name of a new file reaches the device.
enum class NewNames { kWithContents, kWithFolder };

class Device {
 public:
  // Starts with these files, all of them on the device.
  explicit Device(NewNames newNames, const Files& files = {});

  void Take(const FileChange& change);

  bool HasUnsynced() const;

  // All that was not on the device is lost, but for those changes of names whose bits are set in
  // `keptNames`, counted in the order in which they were made.
  Files LoseUnsynced(uint64_t keptNames = 0) const;

  // The changes of names that have not reached the device.
  size_t UnsavedNameCnt() const { return m_unsavedNames.size(); }

  // Some of it reached the device, in any order, and the last write to a file may stop at a
  // sector.
  Files KeepSomeUnsynced(Random& random) const;

 private:
  struct File {
    std::string synced;
    Changes unsynced;
  };
  using Names = std::map<std::string, size_t>;  // path to the number of its file

  // A name given to a file, or (without one) taken away.
  struct NameChange {
    std::string path;
    std::optional<size_t> file;
    std::string renamedFrom;  // or empty
    bool isCreate;

    bool Touches(const std::string& name) const { return path == name || renamedFrom == name; }
  };

  void ChangeName(const NameChange& change);
  void SyncFile(size_t file);
  void SyncFolder(const std::string& folder);
  // Also drops the earlier changes of its names, which it makes void.
  void Save(size_t unsavedNumber);

  static void Apply(const NameChange& change, Names& names);

  NewNames m_newNames;
  std::vector<File> m_files;
  Names m_names;       // as the writer sees them
  Names m_savedNames;  // on the device
  std::vector<NameChange> m_unsavedNames;
};

}  // namespace vuxo::test
