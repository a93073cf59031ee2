// The index file repeats every lead-in and metadata block, so that opening need not seek through
// the raw data. It is only a copy: whenever it is in doubt, the data file is loaded instead.
#include <array>
#include <cstring>

#include "source/file/segment_loader.h"
#include "source/foundation/files.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

// Collects headers and writes them to a new index file a long stretch at a time. One that
// `mayFail` gives up at its first failure, which hasFailed then tells, and raises nothing.
class IndexBuilder {
 public:
  IndexBuilder(vuxFileHandle& index, bool mayFail) : m_index(index), m_mayFail(mayFail) {}

  bool hasFailed() const { return m_hasFailed; }

  void Add(ByteSpan header) {
    Try([&] {
      uint8_t* copy = m_stretch.Extend(header.size);
      std::memcpy(copy, header.data, header.size);
      std::memcpy(copy, kIndexTag.data(), kIndexTag.size());
      if (m_stretch.size() >= kStretchSize) WriteStretch();
    });
  }

  void Write() {
    Try([&] { WriteStretch(); });
  }

 private:
  static constexpr size_t kStretchSize = size_t{1024} * 1024;

  template <typename Step>
  void Try(Step step) {
    if (m_hasFailed) return;
    try {
      step();
    } catch (const vuxException&) {
      if (!m_mayFail) throw;
      m_hasFailed = true;
      m_stretch = ByteBuffer();
    }
  }

  void WriteStretch() {
    const ByteSpan bytes{m_stretch.data(), m_stretch.size()};
    m_index.WriteFile(&bytes, 1);
    m_stretch.Clear();
  }

  vuxFileHandle& m_index;
  const bool m_mayFail;
  bool m_hasFailed = false;
  ByteBuffer m_stretch;
};

void CheckFirstLeadIn(vuxFileHandle& data) {
  std::array<uint8_t, kLeadInSize> bytes{};
  data.ReadAt(0, bytes.data(), bytes.size());
  vuxLeadIn().InitFromDataFileOrThrow(bytes.data());
}

}  // namespace

bool vuxFile::DecideIndexUse(uint32_t flags) const {
  if ((flags & (vuxOpenFlagAdvHandle | vuxOpenFlagInMemory)) != 0) return false;
  // The index of what lies outside a window is none of the window's business.
  if (data().IsPartial() && !data().IsEmptyDiskFile()) return false;
  // The index file that a new file finds belongs to no data: it is not there for the new one.
  if ((flags & vuxOpenFlagIndexIfExists) == 0) return true;
  return !MakesNewDiskFile() && FileExists(m_indexPath);
}

// Null when it does not open. An open can make the file and then fail to measure it: a file that
// `wasMissing` then goes again, as a data file does.
std::unique_ptr<vuxFileHandle> vuxFile::OpenIndexFile(uint32_t mode, bool wasMissing) const {
  std::unique_ptr<vuxFileHandle> index = NewVuxFileHandle();
  if (index->CreateFile(m_indexPath, mode)) return index;
  if (wasMissing) TryQuietly([&] { RemoveMadeFile(m_indexPath); });
  return nullptr;
}

// For an empty data file. What lies at the index path then belongs to no data, but it is left to
// CompleteOpen: a refused open must find it still there.
void vuxFile::StartIndexFile() {
  const bool isThere = MayExist(m_indexPath);
  if (data().IsPartial()) {
    m_chain.index = OpenIndexFile(vuxOpenModeOpenOrCreate, !isThere);
    if (m_chain.index && !m_chain.index->IsEmptyDiskFile()) m_chain.index.reset();
  } else if (isThere || IsLink(m_indexPath)) {  // a link to nothing is in the way of a new one
    m_indexWork = IndexWork::kReplace;
  } else if (m_mode == vuxOpenModeCreateNew) {
    m_chain.index = OpenDiskFile(m_indexPath, vuxOpenModeCreateNew);
  } else {
    m_chain.index = OpenIndexFile(vuxOpenModeReplace, /*wasMissing=*/true);
  }
  if (m_chain.index && !isThere) m_indexWork = IndexWork::kMade;
}

LoadResult vuxFile::LoadWithIndex(const LoadOptions& options) {
  auto index = OpenIndexFile(m_mode == vuxOpenModeRead ? vuxOpenModeRead : vuxOpenModeReadWrite);
  // One that is there but does not open, for a moment or for want of descriptors, may be whole,
  // and a path that the system cannot look along may hide one: either is left as it is, like a
  // folder in its place.
  if (!index && MayExist(m_indexPath)) return LoadFromDataFile(*this, options);
  if (!index || index->GetFileSize() == 0) return CreateIndexFile(options, index != nullptr);

  CheckFirstLeadIn(data());
  try {
    LoadResult loaded = LoadFromIndexFile(*this, *index, options);
    m_chain.index = std::move(index);
    return loaded;
  } catch (const vuxException& error) {
    if (error.code == vuxErrOutOfMemory) throw;
  }
  m_indexStale = true;
  return LoadFromDataFile(*this, options);
}

// `isThere` when an empty index file is in its place.
LoadResult vuxFile::CreateIndexFile(LoadOptions options, bool isThere) {
  std::unique_ptr<vuxFileHandle> index = OpenIndexFile(vuxOpenModeReplace, !isThere);
  if (!index) return LoadFromDataFile(*this, options);  // a read-only folder, say

  // Headers go into it while the data file loads, so a refused open has to take them back. A
  // reader does not need them: it goes without an index rather than be refused for want of room.
  IndexBuilder builder(*index, m_mode == vuxOpenModeRead);
  m_chain.index = std::move(index);
  m_indexWork = isThere ? IndexWork::kFilled : IndexWork::kMade;
  options.onHeader = [&](ByteSpan header) { builder.Add(header); };
  LoadResult loaded = LoadFromDataFile(*this, options);
  builder.Write();
  if (builder.hasFailed()) static_cast<void>(TakeBackIndexWork());
  return loaded;
}

void vuxFile::DiscardUnusedIndex() noexcept {
  if (!m_hasUnusedIndex) return;
  m_hasUnusedIndex = !TryQuietly([&] { RemoveFile(m_indexPath); });
}

}  // namespace vuxo
