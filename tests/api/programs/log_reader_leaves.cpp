// A record for a pipe whose reader has gone must not end the program: the system answers such a
// write with SIGPIPE, which ends a program that has not asked otherwise.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "source/foundation/error_log.h"
#include "tests/support/temp_dir.h"

namespace {

int gReader = -1;  // the pipe's only reader, until the record goes out

int Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  return 1;
}

}  // namespace

// The linker sends the library's fclose here. The stream writes what it holds as it closes, so the
// reader leaves in the middle of the record.
extern "C" {
int __real_fclose(std::FILE* stream);
int __wrap_fclose(std::FILE* stream) {
  if (gReader >= 0) close(gReader);
  gReader = -1;
  return __real_fclose(stream);
}
}

int main() {
  const vuxo::test::TempDir dir;
  vuxo::test::WriteWholeFile(dir / "qyvuxo.ini",
                             "[VUXO_LOG]\nQY_VUXO_LOG=True\nQY_VUXO_LOG_PATH=" + dir.path() + "\n");
  const std::string log = dir / "vuxo.log";
  if (mkfifo(log.c_str(), 0600) != 0) return Fail("cannot make a pipe");
  vuxo::vuxLogger logger(dir / "");
  if (!logger.isEnabled()) return Fail("the log is not on");

  gReader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
  if (gReader < 0) return Fail("cannot read the pipe");
  errno = EIO;
  logger.WriteRecord();
  if (gReader >= 0) return Fail("the record did not go to the pipe");
  if (errno != EIO) return Fail("the error number changed");
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGPIPE) == 1) return Fail("the record left a SIGPIPE for the program");
  return 0;
}
