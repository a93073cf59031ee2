// Every test ends within a minute, or its program ends with a failure that names it. A fault that
// sends the library round a loop for ever then costs a minute, not the test runner's whole limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/bounded_wait.h"

namespace vuxo::test {
namespace {

// The slowest test takes a few seconds here, and some ten times as long under the sanitizers or
// emulation. A longer run asked for with VUXO_RUNS gets as many times the time.
std::chrono::seconds GetDeadline() {
  constexpr std::chrono::seconds kDeadline{60};
  const char* const runs = std::getenv("VUXO_RUNS");
  const long factor = runs != nullptr ? std::strtol(runs, nullptr, 10) : 1;
  return kDeadline * std::max(1L, factor);
}

class TestDeadline : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    m_watchdog = std::make_unique<Watchdog>("the end of " + name, GetDeadline());
  }
  void OnTestEnd(const testing::TestInfo&) override { m_watchdog.reset(); }

  std::unique_ptr<Watchdog> m_watchdog;
};

const bool gIsWatched = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new TestDeadline);  // gtest owns it
  return true;
}();

}  // namespace
}  // namespace vuxo::test
