// The arithmetic on positions that every kind of storage shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "source/foundation/errors.h"
#include "source/storage/file_handle.h"

namespace vuxo {

// Where a seek leads. An unknown origin or a place before the start raises vuxErrEndOfData.
inline uint64_t ResolveSeek(int64_t offset, uint32_t origin, uint64_t position, uint64_t size) {
  if (origin > vuxSeekFromEnd) ThrowVuxError(vuxErrEndOfData);
  const uint64_t bases[] = {0, position, size};
  uint64_t target = 0;
  if (__builtin_add_overflow(bases[origin], offset, &target)) ThrowVuxError(vuxErrEndOfData);
  return target;
}

// Whether `size` bytes at `position` end at or before `limit`.
inline bool EndsWithin(uint64_t position, uint64_t size, uint64_t limit) {
  return position <= limit && size <= limit - position;
}

inline uint64_t GetTotalSize(const ByteSpan* pieces, size_t pieceCnt) {
  uint64_t size = 0;
  for (size_t i = 0; i < pieceCnt; ++i) {
    if (__builtin_add_overflow(size, pieces[i].size, &size)) ThrowVuxError(vuxErrTooLarge);
  }
  return size;
}

}  // namespace vuxo
