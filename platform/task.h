// Tasks. On a host a task is a thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include "platform/stack_trace.h"

namespace vuxo::platform {

using TaskId = int32_t;

inline constexpr uint32_t kFloatingPointTask = 0x01000000;

// A host uses the name alone: its threads keep their usual priority and stack.
struct TaskAttributes {
  const char* name;
  int32_t priority;
  uint32_t options;
  uint32_t stackSize;
};

TaskId taskIdSelf();

// Runs `entry`, which must not raise, in a new task. The caller joins or detaches it. Raises a
// standard exception when the task cannot be started.
std::thread taskSpawn(const TaskAttributes& attributes, std::function<void()> entry);

// The registers of a task. A host knows those of one task only: the one that spawned the caller,
// as they were at that moment.
std::optional<RegisterSet> taskRegsGet(TaskId task);

}  // namespace vuxo::platform
