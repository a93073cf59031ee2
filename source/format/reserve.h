#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vuxo {

// Makes room for `count` more elements. Unlike a plain reserve, it grows geometrically, so that
// calling it before every append still costs constant time for each.
template <typename T>
void ReserveMore(std::vector<T>& elements, size_t count) {
  if (elements.capacity() - elements.size() >= count) return;
  elements.reserve(elements.size() + std::max(elements.size(), count));
}

}  // namespace vuxo
