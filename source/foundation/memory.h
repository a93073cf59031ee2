// Blocks of memory whose size is set by the caller or by a file. Running out raises
// vuxErrOutOfMemory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace vuxo {

// Owns memory that is on its way to the caller, who releases it with VuxMemFree.
struct FreeDeleter {
  void operator()(void* block) const { std::free(block); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

// A block from malloc; never null, even for a size of 0.
Malloced<void> MallocOrThrow(uint64_t size);

// The text and a terminating zero, in a block from malloc.
Malloced<char> StrDupOrThrow(std::string_view text);

// A growing array of bytes that, unlike a vector, does not fill what it adds. A call that raises
// leaves it as it was.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(uint64_t size) { Resize(size); }
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;

  uint8_t* data() { return m_bytes.get(); }
  const uint8_t* data() const { return m_bytes.get(); }
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  // Capacity at least doubles when it grows (memory permitting), and is never given back.
  void Reserve(uint64_t capacity) {
    if (capacity > m_capacity) Grow(capacity);
  }
  // The same, except that when memory is short it leaves the buffer as it was and says so.
  bool TryReserve(uint64_t capacity) { return capacity <= m_capacity || TryReallocate(capacity); }
  void Resize(uint64_t size) {
    Reserve(size);
    m_size = static_cast<size_t>(size);
  }
  void Clear() { m_size = 0; }
  // Empties it for the next use. A few MiB of memory stay for that; more go back to the heap, so
  // that one large flush does not hold them until the file closes.
  void Recycle() noexcept {
    // What it holds now may be less than it once held. Since capacity at most doubles beyond what
    // is asked, a buffer that never held more than the limit has less than twice the limit.
    if (m_size > kMaxRecycledSize || m_capacity >= 2 * kMaxRecycledSize) *this = ByteBuffer();
    Clear();
  }

  // Adds `size` bytes for the caller to fill and returns the first of them.
  uint8_t* Extend(uint64_t size) {
    const size_t oldSize = m_size;
    Resize(size > UINT64_MAX - oldSize ? UINT64_MAX : oldSize + size);
    return data() + oldSize;
  }
  // The bytes must lie outside this buffer.
  void Append(const void* bytes, size_t size);

 private:
  static constexpr size_t kMaxRecycledSize = size_t{4} << 20;

  friend ByteBuffer AllocWithRetry(uint32_t size);

  void Grow(uint64_t capacity);
  bool TryReallocate(uint64_t capacity);

  std::unique_ptr<uint8_t[]> m_bytes;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

// A buffer of `size` bytes or, when memory is short, of a half, a quarter or an eighth of that.
ByteBuffer AllocWithRetry(uint32_t size);

}  // namespace vuxo
