/*
 * Replays recorded file changes into two views of the names, the writer's and the device's, and
 * works out from the second what a loss of power leaves. Names lead to numbers in m_files, where
 * synced bytes and waiting writes are kept apart. Take changes the writer's view at once and
 * queues changes of names; a sync brings waiting writes or queued names over to the device's side.
 * LoseUnsynced and KeepSomeUnsynced work on copies, so one state can be asked for many outcomes.
 */
#include "tests/faults/device.h"

#include <algorithm>

namespace vuxo::test {
namespace {

constexpr uint64_t kSectorSize = 512;

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// How many bytes of a write reach the device when it stops at a sector boundary, or all.
size_t CutAtSector(const FileChange& change, Random& random) {
  const uint64_t end = change.offset + change.bytes.size();
  // A write of 1500 bytes at offset 100 ends at 1600 and crosses 512, 1024 and 1536, so
  // boundaryCnt is 3. The draw is then 0 to 3: 0 keeps 412 bytes, 1 keeps 924, 2 keeps 1436 and 3
  // the whole write. A boundary at the very start or end of the write is not counted.
  const uint64_t firstBoundary = (change.offset / kSectorSize + 1) * kSectorSize;
  const uint64_t boundaryCnt =
      end > firstBoundary ? (end - 1 - firstBoundary) / kSectorSize + 1 : 0;
  const uint64_t boundary = random.Below(boundaryCnt + 1);
  if (boundary == boundaryCnt) return change.bytes.size();
  return static_cast<size_t>(firstBoundary + boundary * kSectorSize - change.offset);
}

}  // namespace

Device::Device(NewNames newNames, const Files& files) : m_newNames(newNames) {
  for (const auto& [path, bytes] : files) {
    m_files.push_back({bytes, {}});
    m_names[path] = m_savedNames[path] = m_files.size() - 1;
  }
}

void Device::Take(const FileChange& change) {
  switch (change.kind) {
    case FileChange::kCreate:
      // The system records a create for every open that may create, also of a file that exists.
      if (m_names.count(change.path) != 0) return;
      m_files.emplace_back();
      return ChangeName({change.path, m_files.size() - 1, "", true});
    case FileChange::kRename:
      return ChangeName({change.bytes, m_names.at(change.path), change.path, false});
    case FileChange::kRemove:
      return ChangeName({change.path, std::nullopt, "", false});
    case FileChange::kSync: {
      // What is no file is the folder that the writer syncs.
      const auto found = m_names.find(change.path);
      if (found == m_names.end()) return SyncFolder(change.path);
      return SyncFile(found->second);
    }
    default:
      // Filed under the file's number, so a later rename does not part the write from its file.
      m_files[m_names.at(change.path)].unsynced.push_back(change);
  }
}

bool Device::HasUnsynced() const {
  return !m_unsavedNames.empty() ||
         std::any_of(m_files.begin(), m_files.end(),
                     [](const File& file) { return !file.unsynced.empty(); });
}

Files Device::LoseUnsynced(uint64_t keptNames) const {
  Names names = m_savedNames;
  for (size_t i = 0; i < m_unsavedNames.size(); ++i) {
    if ((keptNames >> i & 1) != 0) Apply(m_unsavedNames[i], names);
  }
  Files files;
  for (const auto& [path, file] : names) files[path] = m_files[file].synced;
  return files;
}

Files Device::KeepSomeUnsynced(Random& random) const {
  Names names = m_savedNames;
  for (const NameChange& change : m_unsavedNames) {
    if (random.OneIn(2)) Apply(change, names);
  }
  // Create a, rename a to b, rename b to c: with the middle one lost, a and c both name one file.
  // Its contents are drawn once, so that both show the same bytes.
  std::map<size_t, std::string> contents;  // by file, which two names may share
  Files files;
  for (const auto& [path, number] : names) {
    const auto [found, isNew] = contents.try_emplace(number, m_files[number].synced);
    if (isNew) {
      Changes kept = m_files[number].unsynced;
      // Shuffled first and then cut to a random length from none to all, which can give any subset
      // in any order.
      for (size_t i = kept.size(); i > 1; --i) std::swap(kept[i - 1], kept[random.Below(i)]);
      kept.resize(random.Below(kept.size() + 1));
      for (const FileChange& change : kept) {
        const bool isLast = &change == &kept.back();
        ApplyToFile(change, isLast ? CutAtSector(change, random) : change.bytes.size(),
                    found->second);
      }
    }
    files[path] = found->second;
  }
  return files;
}

void Device::ChangeName(const NameChange& change) {
  Apply(change, m_names);
  m_unsavedNames.push_back(change);
}

void Device::SyncFile(size_t file) {
  File& synced = m_files[file];
  for (const FileChange& change : synced.unsynced) {
    ApplyToFile(change, change.bytes.size(), synced.synced);
  }
  synced.unsynced.clear();
  if (m_newNames != NewNames::kWithContents) return;
  // Only the create is saved: a file made as t and renamed to f is still t on the device until its
  // folder is synced.
  const auto create = std::find_if(
      m_unsavedNames.begin(), m_unsavedNames.end(),
      [&](const NameChange& change) { return change.isCreate && change.file == file; });
  if (create != m_unsavedNames.end()) Save(static_cast<size_t>(create - m_unsavedNames.begin()));
}

void Device::SyncFolder(const std::string& folder) {
  const std::string path = folder.substr(0, folder.find_last_not_of('/') + 1);
  // Save takes at least the found change out of the queue, so the search starts over and the loop
  // comes to an end.
  for (;;) {
    const auto found =
        std::find_if(m_unsavedNames.begin(), m_unsavedNames.end(),
                     [&](const NameChange& change) { return FolderOf(change.path) == path; });
    if (found == m_unsavedNames.end()) return;
    Save(static_cast<size_t>(found - m_unsavedNames.begin()));
  }
}

void Device::Save(size_t unsavedNumber) {
  // A copy, since the erase below moves the elements.
  const NameChange change = m_unsavedNames[unsavedNumber];
  Apply(change, m_savedNames);
  const auto end = m_unsavedNames.begin() + static_cast<ptrdiff_t>(unsavedNumber) + 1;
  // Saving a rename of t to f also drops the create of t; applied later, that would bring t back.
  m_unsavedNames.erase(
      std::remove_if(m_unsavedNames.begin(), end,
                     [&](const NameChange& earlier) {
                       return earlier.Touches(change.path) ||
                              (!change.renamedFrom.empty() && earlier.Touches(change.renamedFrom));
                     }),
      end);
}

void Device::Apply(const NameChange& change, Names& names) {
  // The old name goes first, so a rename to the same name keeps the file.
  if (!change.renamedFrom.empty()) names.erase(change.renamedFrom);
  if (change.file) {
    names[change.path] = *change.file;
  } else {
    names.erase(change.path);
  }
}

}  // namespace vuxo::test
