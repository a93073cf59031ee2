// A sequence of blocks that runs short of memory while it makes room.
#include <gtest/gtest.h>

#include "source/format/block_vector.h"
#include "tests/support/short_memory.h"

namespace vuxo::test {
namespace {

// A Reserve that fails must not count the block that it could not have: room that is promised
// after it is taken later without allocating, where a failure can no longer be reported.
TEST(BlockVector, AReserveThatFailsPromisesNoRoom) {
  using Numbers = BlockVector<uint64_t>;
  Numbers numbers;
  numbers.Reserve(Numbers::kBlockSize);
  for (size_t i = 0; i < Numbers::kBlockSize; ++i) numbers.push_back(i);
  {
    const ShortMemory noBlock(Numbers::kBlockSize * sizeof(uint64_t) - 1);
    EXPECT_THROW(numbers.Reserve(1), std::bad_alloc);
  }
  numbers.Reserve(2);
  const ShortMemory none(SIZE_MAX, 0);
  numbers.push_back(Numbers::kBlockSize);
  numbers.push_back(Numbers::kBlockSize + 1);
  ASSERT_EQ(numbers.size(), Numbers::kBlockSize + 2);
  for (size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], i);
}

}  // namespace
}  // namespace vuxo::test
