/*
 * Replaces operator new and delete for the whole program, so that a test can make allocations
 * fail. The forms of new here go through Allocate, which checks two limits that all threads share.
 * ShortMemory lowers both and lifts them at its end, so an inner one would also end the limits of
 * an outer one.
 */
#include "tests/support/short_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vuxo::test {
namespace {

std::atomic<size_t> gMaxSize = SIZE_MAX;
std::atomic<int32_t> gBlocksLeft = INT32_MAX;

void* Allocate(size_t size) {
  // Too large a block is refused before it is counted. With two blocks left, calls find 2, 1 and
  // 0, and the third fails.
  if (size > gMaxSize || gBlocksLeft-- <= 0) return nullptr;
  // malloc(0) may return null, which would look like a failure.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

ShortMemory::ShortMemory(size_t maxSize, int32_t maxCount) {
  gMaxSize = maxSize;
  gBlocksLeft = maxCount;
}

ShortMemory::~ShortMemory() {
  gMaxSize = SIZE_MAX;
  gBlocksLeft = INT32_MAX;
}

}  // namespace vuxo::test

// A sanitizer has its own version of every form, so each is replaced.
void* operator new(size_t size) {
  if (void* block = vuxo::test::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return vuxo::test::Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return vuxo::test::Allocate(size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
