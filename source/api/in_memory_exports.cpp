// Exports for a file that lives in memory.
#include "source/api/handle_call.h"
#include "source/api/registry.h"
#include "source/api/text_forms.h"
#include "source/file/index_path.h"
#include "source/storage/in_memory_file.h"

using namespace vuxo;

namespace {

constexpr uint64_t kAllBytes = UINT64_MAX;

vuxFileInMemory& GetImage(const HandleCall& call) {
  if (!call.file().isInMemory()) ThrowVuxError(vuxErrNotInMemory);
  return static_cast<vuxFileInMemory&>(call.file().data());
}

void DumpToDisk(Form form, uint32_t handle, const char* path, bool overwrite) {
  HandleCall call(handle);
  Required(path);
  vuxFileInMemory& image = GetImage(call);
  const std::string utf8Path = ToUtf8(form, path);
  // The target and its index are held until the dump is done: the handles of a file open there
  // would go on writing, into the middle of the dump. Nor may the dump take the place of another
  // file's index, or remove a data file beside it. Without overwriting, the target is held only
  // once that is known, so that another file's index there is refused as such.
  const std::string indexPath = GetIndexPath(utf8Path);
  PathHold hold;
  hold.Add(overwrite ? std::vector{utf8Path, indexPath} : std::vector{indexPath});
  CheckApartFromOtherDataFiles(utf8Path);
  if (!overwrite) hold.Add(utf8Path);
  image.DumpToDisk(utf8Path, overwrite);
}

}  // namespace

VUXO_TEXT_FORMS(VuxFileInMemDumpToDiskU, VuxFileInMemDumpToDiskA, 3, DumpToDisk)

void VuxIsFileInMem(uint32_t handle, bool* isInMem) {
  HandleCall call(handle);
  *Required(isInMem) = call.file().isInMemory();
}
VUXO_TWIN(VuxIsFileInMem, 2)

void VuxFileInMemBlockSizeGet(uint32_t handle, uint64_t* blockSize) {
  HandleCall call(handle);
  Required(blockSize);
  *blockSize = GetImage(call).blockSize();
}
VUXO_TWIN(VuxFileInMemBlockSizeGet, 2)

void VuxFileInMemBlockSizeSet(uint32_t handle, uint64_t blockSize) {
  HandleCall call(handle);
  GetImage(call).SetBlockSize(blockSize);
}
VUXO_TWIN(VuxFileInMemBlockSizeSet, 2)

void VuxFileInMemReadBytes(uint32_t handle, void* buffer, uint64_t offset, uint64_t count,
                           uint64_t* bytesRead) {
  HandleCall call(handle);
  vuxFileInMemory& image = GetImage(call);
  const uint64_t size = image.GetFileSize();
  if (buffer == nullptr) {
    if (offset == 0 && count == kAllBytes && bytesRead != nullptr) *bytesRead = size;
    return;
  }
  if (offset > size) ThrowVuxError(vuxErrEndOfData);
  if (count == kAllBytes) count = size;
  if (count > UINT32_MAX) ThrowVuxError(vuxErrBadArgument);

  image.SetFilePointer(static_cast<int64_t>(offset), vuxSeekFromStart);
  const size_t copied = image.ReadFile(buffer, static_cast<size_t>(count));
  if (bytesRead != nullptr) *bytesRead = copied;
  image.SetReadOut();
}
VUXO_TWIN(VuxFileInMemReadBytes, 5)
