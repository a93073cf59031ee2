/*
 * Allocates blocks that go to the caller and manages the storage of ByteBuffer. Every size is
 * checked in 64 bits before it is narrowed to size_t. ByteBuffer grows through TryReallocate,
 * which reports failure by its result, so Grow and AllocWithRetry can settle for less before they
 * raise.
 */
#include "source/foundation/memory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "source/foundation/errors.h"

namespace vuxo {
namespace {

constexpr uint64_t kMaxBlockSize = PTRDIFF_MAX;
constexpr int kAllocAttempts = 4;

}  // namespace

Malloced<void> MallocOrThrow(uint64_t size) {
  if (size > kMaxBlockSize) ThrowVuxError(vuxErrOutOfMemory);
  // malloc may return null for a size of 0, which would look like a lack of memory.
  Malloced<void> block(std::malloc(std::max<size_t>(static_cast<size_t>(size), 1)));
  if (!block) ThrowVuxError(vuxErrOutOfMemory);
  return block;
}

Malloced<char> StrDupOrThrow(std::string_view text) {
  Malloced<char> copy(static_cast<char*>(MallocOrThrow(uint64_t{text.size()} + 1).release()));
  *std::copy(text.begin(), text.end(), copy.get()) = '\0';
  return copy;
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept { *this = std::move(other); }

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  m_bytes = std::move(other.m_bytes);
  // The source must end with size and capacity 0, to match the pointer it has lost.
  m_size = std::exchange(other.m_size, 0);
  m_capacity = std::exchange(other.m_capacity, 0);
  return *this;
}

void ByteBuffer::Append(const void* bytes, size_t size) {
  if (size != 0) std::memcpy(Extend(size), bytes, size);
}

void ByteBuffer::Grow(uint64_t capacity) {
  const uint64_t doubled = uint64_t{m_capacity} * 2;
  // With a capacity of 100, a request for 120 tries 200 first and then 120; a request for 300
  // tries just 300.
  if (doubled > capacity && TryReallocate(doubled)) return;
  if (!TryReallocate(capacity)) ThrowVuxError(vuxErrOutOfMemory);
}

bool ByteBuffer::TryReallocate(uint64_t capacity) {
  if (capacity > kMaxBlockSize) return false;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]);
  if (!bytes) return false;
  // The old block is replaced only after the new one exists and holds its bytes, so a failure
  // changes nothing.
  std::copy_n(m_bytes.get(), m_size, bytes.get());
  m_bytes = std::move(bytes);
  m_capacity = static_cast<size_t>(capacity);
  return true;
}

ByteBuffer AllocWithRetry(uint32_t size) {
  ByteBuffer buffer;
  if (size == 0) return buffer;
  // Halving stops short of 0: nothing can be copied through an empty buffer.
  for (int attempt = 0; attempt < kAllocAttempts && size != 0; ++attempt, size /= 2) {
    if (!buffer.TryReallocate(size)) continue;
    // The capacity is already there, so this only sets the size.
    buffer.Resize(size);
    return buffer;
  }
  ThrowVuxError(vuxErrOutOfMemory);
}

}  // namespace vuxo
