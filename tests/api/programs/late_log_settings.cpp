// The error log is decided when the library is loaded. Settings that appear while the program runs
// change nothing until it is loaded again, so an error must not be the first to read them.
#include <sys/types.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "source/foundation/error_log.h"
#include "source/foundation/errors.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr char kSettingsPath[] = "/c/qy-rt/system/qyvuxo.ini";
const char* gSettingsCopy = nullptr;  // where the settings are found once they exist

int Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  return 1;
}

}  // namespace

// The linker sends the library's open64 here, so that the settings can lie in a folder of this
// program's own.
extern "C" {
int __real_open64(const char* path, int flags, ...);
int __wrap_open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const auto permissions = static_cast<mode_t>(va_arg(rest, int));
  va_end(rest);
  if (gSettingsCopy != nullptr && std::strcmp(path, kSettingsPath) == 0) path = gSettingsCopy;
  return __real_open64(path, flags, permissions);
}
}

int main() {
  const vuxo::test::TempDir dir;
  const std::string settings = dir / "qyvuxo.ini";
  vuxo::test::WriteWholeFile(settings,
                             "[VUXO_LOG]\nQY_VUXO_LOG=True\nQY_VUXO_LOG_PATH=" + dir.path() + "\n");
  gSettingsCopy = settings.c_str();
  if (!vuxo::vuxLogger().isEnabled()) return Fail("the library does not find these settings");

  try {
    vuxo::ThrowVuxError(vuxErrRead);
  } catch (const vuxException&) {
  }
  if (vuxo::test::Exists(dir / "vuxo.log")) return Fail("late settings turned the log on");
  return 0;
}
