#include "source/file/index_path.h"

#include <sys/stat.h>

#include <array>
#include <memory>
#include <string_view>

#include "source/format/lead_in.h"
#include "source/foundation/errors.h"
#include "source/foundation/files.h"
#include "source/foundation/text.h"
#include "source/storage/file_handle.h"

namespace vuxo {
namespace {

constexpr std::string_view kIndexSuffix = "_index";

bool IsIndexPathOfDataFile(const std::string& path) {
  // A link that leads there would open that index file all the same.
  const std::string systemPath = FollowLinks(ToSystemPath(path));
  if (systemPath.size() <= kIndexSuffix.size()) return false;
  const size_t stemSize = systemPath.size() - kIndexSuffix.size();
  if (!EqualsIgnoringCase(std::string_view(systemPath).substr(stemSize), kIndexSuffix)) {
    return false;
  }
  struct stat status {};
  return stat(systemPath.substr(0, stemSize).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// An index file begins with the tag of its own, and so does not.
bool BeginsAsDataFile(const std::string& path) {
  const std::unique_ptr<vuxFileHandle> file = NewVuxFileHandle();
  if (!file->CreateFile(path, vuxOpenModeRead)) return false;
  std::array<char, kDataTag.size()> tag{};
  const bool isData = file->ReadFile(tag.data(), tag.size()) == tag.size() &&
                      std::string_view(tag.data(), tag.size()) == kDataTag;
  static_cast<void>(file->CloseHandle());  // it was only read
  return isData;
}

}  // namespace

void CheckApartFromOtherDataFiles(const std::string& dataPath) {
  if (IsIndexPathOfDataFile(dataPath) || BeginsAsDataFile(GetIndexPath(dataPath))) {
    ThrowVuxError(vuxErrFileOperation);
  }
}

void CheckIndexIsNotDataFile(const std::string& dataPath) {
  struct stat data {};
  struct stat index {};
  if (stat(ToSystemPath(dataPath).c_str(), &data) == 0 &&
      stat(ToSystemPath(GetIndexPath(dataPath)).c_str(), &index) == 0 &&
      data.st_dev == index.st_dev && data.st_ino == index.st_ino) {
    ThrowVuxError(vuxErrFileOperation);
  }
}

}  // namespace vuxo
