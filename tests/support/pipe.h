// A pipe or a socket where the library expects a file, and a watch that keeps a call from waiting
// on a pipe.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

namespace vuxo::test {

inline void MakePipe(const std::string& path) {
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe at " + path);
}

// One that nobody listens on. It stays in the folder until it is removed.
inline void MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool fits = path.size() < sizeof(address.sun_path);
  if (fits) std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool isMade =
      fits && bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  if (socket >= 0) close(socket);
  if (!isMade) throw std::runtime_error("cannot make a socket at " + path);
}

inline bool IsPipe(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Runs the call. When it is still running after a second, the watch opens the pipe at each end in
// turn until the call returns, which ends any open that waits for the other end. True when the
// call had to be set free that way; a call that is still stuck after ten seconds ends the program.
template <typename Call>
bool WaitsOnPipe(const std::string& pipe, Call call) {
  using namespace std::chrono_literals;
  std::atomic<bool> isDone{false};
  std::atomic<bool> hasWaited{false};
  std::thread watch([&] {
    const auto start = std::chrono::steady_clock::now();
    while (!isDone) {
      std::this_thread::sleep_for(10ms);
      const auto waited = std::chrono::steady_clock::now() - start;
      if (waited < 1s) continue;
      if (waited > 10s) {
        std::fprintf(stderr, "a call still waits on the pipe %s\n", pipe.c_str());
        std::abort();
      }
      hasWaited = true;
      for (const int end : {O_WRONLY, O_RDONLY}) {
        const int descriptor = open(pipe.c_str(), end | O_NONBLOCK);
        if (descriptor >= 0) close(descriptor);
      }
    }
  });
  std::exception_ptr failure;
  try {
    call();
  } catch (...) {
    failure = std::current_exception();
  }
  isDone = true;
  watch.join();
  if (failure) std::rethrow_exception(failure);
  return hasWaited;
}

}  // namespace vuxo::test
