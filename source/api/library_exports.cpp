// Exports that concern the library as a whole: settings, memory, data types and its version.
#include <optional>
#include <utility>

#include "source/api/handle_call.h"
#include "source/api/twin.h"
#include "source/format/data_type.h"
#include "source/foundation/type_checks.h"

#define VUXO_VERSION "15.2.0f2"

#if defined(__powerpc__)
#define VUXO_PROCESSOR "ppc"
#elif defined(__x86_64__)
#define VUXO_PROCESSOR "x86_64"
#else
#define VUXO_PROCESSOR "other"
#endif

#ifdef __clang__
#define VUXO_TOOL_CHAIN "clang"
#else
#define VUXO_TOOL_CHAIN "gcc"
#endif

#ifdef __OPTIMIZE__
#define VUXO_BUILD_KIND "release"
#else
#define VUXO_BUILD_KIND "debug"
#endif

using namespace vuxo;

namespace {

constexpr int32_t kRefusedOS = 1;
constexpr uint32_t kShortTypeMask = 0xFFFF;  // the low half of a type's code stands for all of it

std::atomic<int32_t> gWhereAmI{0};

// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const char* nQYVersion_versionStringArray[] = {
    "nQYVersion_CompanyName=The VUXO authors",
    "nQYVersion_LegalCopyright=Copyright The VUXO authors",
    "nQYVersion_ProductName=VUXO",
    "nQYVersion_OriginalFilename=vuxo.out",
    "nQYVersion_FileDescription=VUXO",
    "nQYVersion_ProductVersion=" VUXO_VERSION,
    "nQYVersion_FileVersion=" VUXO_VERSION,
    "nQYVersion_InternalName=VUXO " VUXO_VERSION,
    "nQYVersion_Comments=2015/12/02 21:29:50, vuxo/linux/" VUXO_PROCESSOR "/" VUXO_TOOL_CHAIN
    "/" VUXO_BUILD_KIND,
    nullptr,
};
// NOLINTEND(bugprone-suspicious-missing-comma)

std::optional<vuxDataType> FindFullType(uint32_t type) {
  for (const vuxDataType known : GetVuxDataTypeList()) {
    if (type == known || type == (known & kShortTypeMask)) return known;
  }
  return std::nullopt;
}

}  // namespace

void VuxSetOS(int32_t os) {
  gWhereAmI = os;
  if (os == kRefusedOS) ThrowVuxError(vuxErrOSRefused);
}
VUXO_TWIN(VuxSetOS, 1)

void VuxSetAPIFlags(uint32_t flags) { gAPIFlags = flags; }
VUXO_TWIN(VuxSetAPIFlags, 1)

void VuxOpenFilesGetCnt(uint32_t* count) { *Required(count) = CountOpenHandles(); }
VUXO_TWIN(VuxOpenFilesGetCnt, 1)

void VuxMemAlloc(void** block, uint32_t size) {
  Required(block);
  *block = MallocOrThrow(size).release();
}
VUXO_TWIN(VuxMemAlloc, 2)

void VuxMemFree(void** block) {
  if (block != nullptr) std::free(std::exchange(*block, nullptr));
}
VUXO_TWIN(VuxMemFree, 1)

void VuxConvertToFullType(uint32_t type, vuxDataType* fullType, bool* found) {
  Required(fullType);
  const auto full = FindFullType(type);
  *Required(found) = full.has_value();
  if (full) *fullType = *full;
}
VUXO_TWIN(VuxConvertToFullType, 3)

void VuxGetLengthOfType(uint32_t type, uint32_t* length, bool* found) {
  Required(length);
  const auto full = FindFullType(type);
  const bool storable = full && CheckDataType(*full, false) == 0;
  *Required(found) = storable;
  if (storable) *length = getTypeSizeFromWkType(*full);
}
VUXO_TWIN(VuxGetLengthOfType, 3)

void VuxGetDllVersion(char** version) { HandOut(version, StrDupOrThrow(VUXO_VERSION)); }
VUXO_TWIN(VuxGetDllVersion, 1)

const char** nQYVersion_VUXO_getVersionStringArray() { return nQYVersion_versionStringArray; }
