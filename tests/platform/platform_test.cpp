/*
 * Calls the platform layer directly and checks semaphores, spawned tasks with stack walks, lookups
 * by name and the code page converters. The tests share one set of task attributes, and waits on
 * another task are bounded by a common patience.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "platform/code_page.h"
#include "platform/module.h"
#include "platform/semaphore.h"
#include "platform/symbol_table.h"
#include "platform/task.h"
#include "tests/support/bounded_wait.h"

namespace vuxo::platform {
namespace {

constexpr TaskAttributes kTestTask = {"tTest", 100, 0, 20'000};

TEST(Semaphore, HoldsOneGiveAndWakesAnotherTask) {
  const OwnedSemaphore semaphore = semBCreate();
  EXPECT_FALSE(semTake(*semaphore, 1));
  semGive(*semaphore);
  // A second give is absorbed, not counted: of the two takes below, one succeeds and the next
  // fails.
  semGive(*semaphore);
  EXPECT_TRUE(semTake(*semaphore, 0));
  EXPECT_FALSE(semTake(*semaphore, 0));

  std::thread giver = taskSpawn(kTestTask, [&] { semGive(*semaphore); });
  EXPECT_TRUE(semTake(*semaphore, static_cast<int32_t>(test::kPatience.count()) * kTicksPerSecond));
  const test::Watchdog watchdog("the end of the giving task", test::kPatience);
  giver.join();
}

// The functions that a spawned task sees on this task's stack, from `depth` calls further down.
std::vector<uintptr_t> FunctionsSeenFromBelow(int depth) {
  if (depth > 0) return FunctionsSeenFromBelow(depth - 1);
  std::vector<uintptr_t> functions;
  const test::Watchdog watchdog("the end of the task that walks the stack", test::kPatience);
  // The id is taken in the capture, on the spawning thread; in the body, taskIdSelf() would name
  // the new task.
  taskSpawn(kTestTask, [&, spawner = taskIdSelf()] {
    EXPECT_FALSE(taskRegsGet(taskIdSelf()));
    trcStack(taskRegsGet(spawner).value(),
             [&](uintptr_t, uintptr_t function) { functions.push_back(function); });
  }).join();
  return functions;
}

TEST(Task, SeesTheInnermostFramesOfItsSpawner) {
  const auto function = reinterpret_cast<uintptr_t>(FunctionsSeenFromBelow);
  // Depth 2 leaves the calls for 2, 1 and 0 on the stack, hence three.
  EXPECT_THAT(FunctionsSeenFromBelow(2), testing::Contains(function).Times(3));

  const std::vector<uintptr_t> deep = FunctionsSeenFromBelow(200);
  // With 201 nested calls the outer callers, such as the test itself, are no longer reported
  // first.
  EXPECT_EQ(deep.front(), function);
  EXPECT_THAT(deep, testing::Contains(reinterpret_cast<uintptr_t>(taskSpawn)));
}

TEST(Tables, HaveNothingUnderOtherNames) {
  EXPECT_EQ(moduleInfoGet(moduleFindByName("other.out")).textAddress, 0u);
  EXPECT_EQ(symFindByName(sysSymTbl(), "other"), nullptr);
}

TEST(CodePage, ConvertersStayWithinTheCapacity) {
  char16_t units[1];
  errno = 0;
  EXPECT_EQ(MultiByteToWideChar(kLocalCodePage, 0, "ab", 2, units, 1), 0);
  EXPECT_EQ(errno, E2BIG);
  char bytes[3];
  // In UTF-8 the text takes 1 + 3 = 4 bytes, one more than fits.
  EXPECT_EQ(WideCharToMultiByte(kLocalCodePage, 0, u"a€", 2, bytes, 3, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace vuxo::platform
