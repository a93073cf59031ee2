#include "source/foundation/call_stack.h"

#include <memory>
#include <mutex>

#include "platform/semaphore.h"
#include "platform/task.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

constexpr platform::TaskAttributes kStackTask = {"tStackTask", 200, platform::kFloatingPointTask,
                                                 20'000};
constexpr int32_t kWalkTimeoutTicks = 10'000;

// One walk. Both tasks own it, so that a late stack task touches nothing of a later walk.
class StackWalk {
 public:
  // What the stack task does.
  void GetCallStack(platform::TaskId task) {
    TryQuietly([&] {
      const std::optional<platform::RegisterSet> registers = platform::taskRegsGet(task);
      if (!registers) return;
      platform::trcStack(*registers, [this](uintptr_t call, uintptr_t function) {
        GetCallStackCallback({call, function});
      });
    });
    platform::semGive(*m_syncSem);
  }

  bool WaitUntilDone() { return platform::semTake(*m_syncSem, kWalkTimeoutTicks); }

  std::vector<StackFrame> InnermostFirst() const {
    const std::lock_guard lock(m_mutex);
    return {m_address.rbegin(), m_address.rend()};
  }

 private:
  void GetCallStackCallback(StackFrame frame) {
    const std::lock_guard lock(m_mutex);
    m_address.push_back(frame);
  }

  platform::OwnedSemaphore m_syncSem = platform::semBCreate();
  mutable std::mutex m_mutex;  // guards m_address
  std::vector<StackFrame> m_address;
};

}  // namespace

std::vector<StackFrame> CollectCallStack() {
  const auto walk = std::make_shared<StackWalk>();
  std::thread stackTask = platform::taskSpawn(
      kStackTask, [walk, self = platform::taskIdSelf()] { walk->GetCallStack(self); });
  // The task is joined because the library may be unloaded as soon as the error is reported.
  if (walk->WaitUntilDone()) {
    stackTask.join();
  } else {
    stackTask.detach();
  }
  return walk->InnermostFirst();
}

}  // namespace vuxo
