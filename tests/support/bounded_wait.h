// Waits that end. When what a test waits for does not happen, the test fails within seconds and
// says what it waited for, instead of hanging until the test runner gives up.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vuxo::test {

// Ample on a loaded machine, and short beside the test runner's limit.
inline constexpr std::chrono::seconds kPatience{10};

// A thread that is still at work may use what the test lent it, so the program cannot go on.
[[noreturn]] inline void GiveUp(const std::string& what, std::chrono::seconds waited) {
  ADD_FAILURE() << what << " did not happen within " << waited.count() << " s";
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Asks again and again until `holds` answers yes; fails the test after kPatience.
template <typename Condition>
bool WaitUntil(const std::string& what, Condition holds) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << what << " did not happen within " << kPatience.count() << " s";
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

// A call on a thread of its own. Its result, and its end when it goes out of scope, are waited for
// at most kPatience.
template <typename Result>
class Background {
 public:
  template <typename Function>
  explicit Background(Function function)
      : m_future(std::async(std::launch::async, std::move(function))) {}
  Background(Background&&) noexcept = default;
  Background& operator=(Background&&) = delete;
  ~Background() {
    if (m_future.valid()) Wait("the end of a call on another thread");
  }

  bool IsDone() const { return m_future.wait_for(std::chrono::seconds(0)) == kReady; }

  // Whether it is still at work after a while, as a call that waits for a lock is.
  bool IsWaiting() const { return m_future.wait_for(std::chrono::milliseconds(40)) != kReady; }

  Result Get(const std::string& what = "the end of a call on another thread") {
    Wait(what);
    return m_future.get();
  }

 private:
  static constexpr std::future_status kReady = std::future_status::ready;

  void Wait(const std::string& what) const {
    if (m_future.wait_for(kPatience) != kReady) GiveUp(what, kPatience);
  }

  std::future<Result> m_future;
};

// Ends the program with a failure when it lives longer than its limit: for waits that a test
// cannot bound itself, such as the joins of many threads or a call that hangs on this thread.
class Watchdog {
 public:
  Watchdog(std::string what, std::chrono::seconds limit)
      : m_thread([this, what = std::move(what), limit] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (!m_ended.wait_for(lock, limit, [&] { return m_isOver; })) GiveUp(what, limit);
        }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_isOver = true;
    }
    m_ended.notify_one();
    m_thread.join();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_isOver = false;
  std::thread m_thread;  // last, so that it starts when the rest is there
};

}  // namespace vuxo::test
