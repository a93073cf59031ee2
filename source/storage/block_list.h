#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "source/foundation/memory.h"

namespace vuxo {

// Memory that is addressed as one stretch but grows block by block, so that nothing is ever moved.
class BlockList {
 public:
  uint64_t capacity() const { return m_blocks.empty() ? 0 : m_blocks.back().end; }

  void AddBlock(uint64_t size) { m_blocks.push_back({ByteBuffer(size), capacity() + size}); }

  // Calls visit(bytes, count) for each block's share of a range within the capacity, in order.
  template <typename Visit>
  void ForEachStretch(uint64_t position, uint64_t size, Visit visit) {
    auto block = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                      [&](const Block& each) { return each.end <= position; });
    for (; size > 0; ++block) {
      const auto room = static_cast<size_t>(block->end - position);
      const auto count = static_cast<size_t>(std::min<uint64_t>(size, room));
      visit(block->bytes.data() + (block->bytes.size() - room), count);
      position += count;
      size -= count;
    }
  }

 private:
  struct Block {
    ByteBuffer bytes;
    uint64_t end;  // the position after its last byte
  };

  std::vector<Block> m_blocks;
};

}  // namespace vuxo
