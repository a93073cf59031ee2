#include "platform/task.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace vuxo::platform {
namespace {

struct Spawner {
  TaskId id;
  RegisterSet registers;
};

// Null in a thread that taskSpawn did not start.
thread_local const Spawner* gSpawner = nullptr;

}  // namespace

TaskId taskIdSelf() { return static_cast<TaskId>(syscall(SYS_gettid)); }

std::thread taskSpawn(const TaskAttributes& attributes, std::function<void()> entry) {
  const Spawner spawner{taskIdSelf(), RegisterSet::OfCaller()};
  return std::thread([spawner, name = attributes.name, run = std::move(entry)] {
    pthread_setname_np(pthread_self(), name);
    gSpawner = &spawner;
    run();
    gSpawner = nullptr;
  });
}

std::optional<RegisterSet> taskRegsGet(TaskId task) {
  if (gSpawner == nullptr || gSpawner->id != task) return std::nullopt;
  return gSpawner->registers;
}

}  // namespace vuxo::platform
