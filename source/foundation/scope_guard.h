#pragma once

#include <utility>

namespace vuxo {

// Runs an action at the end of the scope unless it is dismissed. The action must not raise.
template <typename Action>
class ScopeGuard {
 public:
  explicit ScopeGuard(Action action) : m_action(std::move(action)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() {
    if (m_armed) m_action();
  }

  void Dismiss() { m_armed = false; }

 private:
  Action m_action;
  bool m_armed = true;
};

// Runs a clean-up whose failure has nobody to be reported to. Tells whether it succeeded.
template <typename Action>
bool TryQuietly(Action&& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace vuxo
