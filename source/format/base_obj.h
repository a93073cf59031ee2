#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vuxo {

// What properties and objects have in common: a name. That of an object is its path.
class vuxBaseObj {
 public:
  const std::string& GetName() const { return m_name; }

 protected:
  explicit vuxBaseObj(std::string name) : m_name(std::move(name)) {}
  vuxBaseObj(const vuxBaseObj&) = default;
  vuxBaseObj& operator=(const vuxBaseObj&) = delete;
  ~vuxBaseObj() = default;

  // A name is the key of a list or a table, so only that container may change it.
  void SetName(std::string_view name) { m_name = name; }
  void SwapName(std::string& name) noexcept { m_name.swap(name); }

 private:
  std::string m_name;
};

}  // namespace vuxo
