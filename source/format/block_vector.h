#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "source/format/reserve.h"

namespace vuxo {

// A sequence that grows without moving what it holds. Its first block grows as a vector does, up
// to kBlockSize elements; after that it adds blocks of that size. So a long sequence costs the same
// for each append, with no step that copies all of it, and keeps at most one block unused; a short
// one stays small.
template <typename T>
class BlockVector {
 public:
  static constexpr size_t kBlockSize = 256;

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  const T& operator[](size_t position) const {
    return m_blocks[position / kBlockSize][position % kBlockSize];
  }
  T& operator[](size_t position) { return m_blocks[position / kBlockSize][position % kBlockSize]; }
  const T& back() const { return (*this)[m_size - 1]; }
  T& back() { return (*this)[m_size - 1]; }

  // Makes room for `count` more elements, so that as many push_back cannot fail. Each segment
  // asks, and most often the room is there already.
  void Reserve(size_t count) {
    if (count > GetCapacity() - m_size) Grow(m_size + count);
  }

  // After a Reserve.
  void push_back(T element) noexcept {
    m_blocks[m_size / kBlockSize].push_back(std::move(element));
    ++m_size;
  }
  void pop_back() noexcept {
    --m_size;
    m_blocks[m_size / kBlockSize].pop_back();
  }

 private:
  void Grow(size_t needed) {
    if (m_blocks.empty()) m_blocks.emplace_back();
    std::vector<T>& first = m_blocks.front();
    if (first.capacity() < std::min(needed, kBlockSize)) {
      first.reserve(std::min(kBlockSize, std::max(needed, 2 * first.capacity())));
    }
    while (GetCapacity() < needed) {
      // A block joins only once it has its room: the capacity counts every block as full size.
      std::vector<T> block;
      block.reserve(kBlockSize);
      ReserveMore(m_blocks, 1);
      m_blocks.push_back(std::move(block));
    }
  }

  // Without blocks, 0.
  size_t GetCapacity() const {
    return m_blocks.size() == 1 ? m_blocks.front().capacity() : m_blocks.size() * kBlockSize;
  }

  std::vector<std::vector<T>> m_blocks;
  size_t m_size = 0;
};

}  // namespace vuxo
