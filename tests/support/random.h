// Random choices that are the same on every processor, and the settings of longer runs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace vuxo::test {

class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}

  uint32_t Below(uint64_t bound) {
    m_state = m_state * 6364136223846793005U + 1442695040888963407U;
    return static_cast<uint32_t>((m_state >> 33) % bound);
  }
  bool OneIn(uint32_t count) { return Below(count) == 0; }

  template <typename T>
  T Pick(const std::vector<T>& choices) {
    return choices[Below(choices.size())];
  }
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    return choices.begin()[Below(choices.size())];
  }

  std::string Bytes(size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(Below(256));
    return bytes;
  }

 private:
  uint64_t m_state;
};

// A number from the environment.
inline uint64_t GetSetting(const char* name, uint64_t byDefault) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : byDefault;
}

}  // namespace vuxo::test
