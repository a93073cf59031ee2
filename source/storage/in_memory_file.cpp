/*
 * Keeps a file as a list of blocks with a size and a position, and copies bytes in and out one
 * contiguous stretch at a time. Opening fills the image from the caller's bytes or a window of a
 * disk file; reads, writes, seeks and cuts then work on it, and a dump copies it out without
 * moving its position. The blocks may have more room than the file uses, so the size marks the
 * end, not the capacity.
 */
#include "source/storage/in_memory_file.h"

#include <cstring>

#include "platform/error_number.h"
#include "source/foundation/files.h"
#include "source/foundation/scope_guard.h"
#include "source/storage/disk_file.h"
#include "source/storage/positions.h"

namespace vuxo {
namespace {

// The blocks do not grow here: the caller must have made room up to `position` plus the size.
// `from` lives outside the lambda, so each stretch goes on where the last one stopped.
void CopyIn(BlockList& blocks, uint64_t position, ByteSpan bytes) {
  const auto* from = static_cast<const uint8_t*>(bytes.data);
  blocks.ForEachStretch(position, bytes.size, [&](uint8_t* stretch, size_t count) {
    std::memcpy(stretch, from, count);
    from += count;
  });
}

// Blocks that hold `size` bytes and no more.
BlockList AllocateExactly(uint64_t size) {
  BlockList blocks;
  while (blocks.capacity() < size) {
    // 25 MiB become blocks of 10, 10 and 5 MiB; a size of 0 adds none.
    blocks.AddBlock(std::min(size - blocks.capacity(), vuxFileInMemory::kDefaultBlockSize));
  }
  return blocks;
}

BlockList CopyCallerBytes(const FileOpenInfo& info) {
  if (info.source == nullptr) return {};
  const uint32_t size = CheckedU32(info.sourceLength);
  BlockList blocks = AllocateExactly(size);
  CopyIn(blocks, 0, {info.source, size});
  return blocks;
}

BlockList LoadDiskWindow(const FileOpenInfo& info) {
  if (info.source == nullptr) ThrowVuxError(vuxErrBadPath);
  const auto disk = OpenDiskFile(info.source, vuxOpenModeRead);
  const uint64_t diskSize = disk->GetFileSize();
  // An offset past the end becomes the end, which gives an empty image and keeps the subtraction
  // below from wrapping. Of a 100-byte file, offset 30 without a length limit yields 70 bytes.
  const uint64_t offset = std::min(info.windowOffset, diskSize);
  disk->SetFilePointer(static_cast<int64_t>(offset), vuxSeekFromStart);

  BlockList blocks = AllocateExactly(std::min(info.windowLength, diskSize - offset));
  blocks.ForEachStretch(0, blocks.capacity(), [&](uint8_t* stretch, size_t count) {
    if (disk->ReadFile(stretch, count) != count) ThrowVuxError(vuxErrRead);
  });
  if (!disk->CloseHandle()) ThrowFromErrno(vuxErrClose);
  return blocks;
}

}  // namespace

bool vuxFileInMemory::CreateFile(const std::string&, uint32_t) {
  // Built apart from the image, so that a load that raises leaves the image and the open record as
  // they were.
  BlockList contents = m_info.fromDiskFile ? LoadDiskWindow(m_info) : CopyCallerBytes(m_info);
  m_info = {};
  m_image = {};
  // The position starts at the end, so a first write without a seek appends. The capacity has to
  // be read before the blocks are moved away.
  m_image.position = m_image.size = contents.capacity();
  m_image.blocks = std::move(contents);
  m_image.isOpen = true;
  return true;
}

bool vuxFileInMemory::CloseHandle() noexcept {
  m_image = {};
  return true;
}

uint64_t vuxFileInMemory::SetFilePointer(int64_t offset, uint32_t origin) {
  const uint64_t target = ResolveSeek(offset, origin, m_image.position, m_image.size);
  if (target > m_image.size) ThrowVuxError(vuxErrEndOfData);
  return m_image.position = target;
}

size_t vuxFileInMemory::ReadFile(void* data, size_t size) {
  const uint64_t readSize = std::min<uint64_t>(size, m_image.size - m_image.position);
  auto* to = static_cast<uint8_t*>(data);
  m_image.blocks.ForEachStretch(m_image.position, readSize, [&](uint8_t* stretch, size_t count) {
    std::memcpy(to, stretch, count);
    to += count;
  });
  m_image.position += readSize;
  return static_cast<size_t>(readSize);
}

void vuxFileInMemory::WriteFile(const ByteSpan* pieces, size_t pieceCnt) {
  const uint64_t size = GetTotalSize(pieces, pieceCnt);
  // Room comes first, so size and position are unchanged if a block cannot be had. In an empty
  // image with 1024-byte blocks, 3000 bytes take three blocks: capacity 3072, size 3000.
  while (!EndsWithin(m_image.position, size, m_image.blocks.capacity())) {
    m_image.blocks.AddBlock(m_image.blockSize);
  }
  for (size_t i = 0; i < pieceCnt; ++i) {
    CopyIn(m_image.blocks, m_image.position, pieces[i]);
    m_image.position += pieces[i].size;
  }
  m_image.size = std::max(m_image.size, m_image.position);
  m_image.isWritten = true;
}

void vuxFileInMemory::TrimFile(uint64_t length) {
  if (length > m_image.size) ThrowVuxError(vuxErrEndOfData);
  // The blocks stay, and later writes use their room again.
  m_image.position = m_image.size = length;
}

void vuxFileInMemory::SetBlockSize(uint64_t size) {
  if (size < kMinBlockSize || size > kMaxBlockSize) ThrowVuxError(vuxErrBadBlockSize);
  if (m_image.isWritten && size != m_image.blockSize) ThrowVuxError(vuxErrBlockSizeFixed);
  m_image.blockSize = size;
}

void vuxFileInMemory::DumpToDisk(const std::string& path, bool overwrite) {
  CheckFilePath(path);
  if (!overwrite && FileExists(path)) ThrowVuxError(vuxErrDumpTargetExists);
  const std::string indexPath = GetIndexPath(path);

  DiskFile target;
  target.CheckWritable(0, m_image.size);  // before an existing file is emptied
  if (!target.CreateFile(path, overwrite ? vuxOpenModeReplace : vuxOpenModeCreateNew)) {
    ThrowVuxError(vuxErrFileOperation);
  }
  // A failure is held back here so that the file is closed before it is removed.
  const bool isWritten = TryQuietly([&] {
    m_image.blocks.ForEachStretch(0, m_image.size, [&](uint8_t* stretch, size_t count) {
      const ByteSpan piece{stretch, count};
      target.WriteFile(&piece, 1);
    });
    target.FlushFileBuffers();
  });
  const bool isClosed = target.CloseHandle();
  if (!isWritten) {
    TryQuietly([&] { RemoveFile(path); });
    ThrowVuxError(vuxErrWrite);
  }
  if (!isClosed) ThrowVuxError(vuxErrClose);
  // An index file that was not there is no failure. The error number belongs to the removal just
  // tried, so nothing may come between.
  if (!RemoveFile(indexPath) && !platform::MeansNotFound(platform::errnoGet())) {
    ThrowVuxError(vuxErrDumpIndexRemains);
  }
}

}  // namespace vuxo
