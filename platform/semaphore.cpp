#include "platform/semaphore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace vuxo::platform {

struct Semaphore {
  std::mutex mutex;
  std::condition_variable filled;
  bool isFull = false;
};

void semDelete(Semaphore* semaphore) { delete semaphore; }

OwnedSemaphore semBCreate() { return {new Semaphore, &semDelete}; }

bool semTake(Semaphore& semaphore, int32_t ticks) {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  std::unique_lock lock(semaphore.mutex);
  semaphore.filled.wait_for(lock, Ticks(ticks), [&] { return semaphore.isFull; });
  return std::exchange(semaphore.isFull, false);
}

void semGive(Semaphore& semaphore) {
  const std::lock_guard lock(semaphore.mutex);
  semaphore.isFull = true;
  semaphore.filled.notify_one();
}

}  // namespace vuxo::platform
