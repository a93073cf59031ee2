// Binary semaphores.
#pragma once

#include <cstdint>
#include <memory>

namespace vuxo::platform {

inline constexpr int32_t kTicksPerSecond = 1000;

struct Semaphore;

// Nobody may be using the semaphore any more.
void semDelete(Semaphore* semaphore);

using OwnedSemaphore = std::unique_ptr<Semaphore, decltype(&semDelete)>;

// A semaphore that is empty at first.
OwnedSemaphore semBCreate();

// Waits until the semaphore is full and empties it. False when `ticks` have passed before that.
bool semTake(Semaphore& semaphore, int32_t ticks);

// Fills the semaphore. Giving twice is the same as giving once.
void semGive(Semaphore& semaphore);

}  // namespace vuxo::platform
