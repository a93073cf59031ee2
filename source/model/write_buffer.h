#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "source/format/idx.h"
#include "source/foundation/memory.h"

namespace vuxo {

// What one channel has staged for the next segment: values, kept exactly as the file will hold
// them, or the declaration of values whose bytes arrive some other way. A call that raises changes
// nothing. Each takes `inFile`, the channel's last index in the file (or null), to check against.
class WriteBuffer {
 public:
  // The chunk that a flush will describe, or null.
  const vuxIdx* idx() const { return m_idx ? &*m_idx : nullptr; }
  uint32_t idxCnt() const { return m_idxCnt; }
  bool isDeclared() const { return m_declared; }
  bool gotNumbers() const { return m_gotNumbers; }

  // The values really held, which a declaration does not count among.
  uint32_t valueCnt() const { return m_valueCnt; }

  // The chunk is the end offsets (of strings only) followed by the bytes.
  const ByteBuffer& endOffsets() const { return m_endOffsets; }
  const ByteBuffer& bytes() const { return m_bytes; }

  // An append takes the place of a declaration.
  void AppendRawValues(vuxDataType type, const void* values, uint32_t count, ByteOrder order,
                       const vuxIdx* inFile);
  void AppendStringValues(const std::vector<std::string_view>& texts, ByteOrder order,
                          const vuxIdx* inFile);
  void SetIdx(vuxIdx declared, ByteOrder order, const vuxIdx* inFile);

  // The number of values held from `first` on, at most `count`. A first value beyond the end of
  // what is staged raises vuxErrBadArgument.
  uint32_t ClipCnt(uint64_t first, uint32_t count) const;

  // Both take values that are held. Numbers arrive in processor order.
  void ReadBufferedValues(void* destination, uint32_t first, uint32_t count) const;
  std::string_view GetBufferedString(uint32_t value) const;

  // Keeps its memory for the next values, unless that is a lot.
  void Clear() noexcept;

 private:
  vuxIdx DescribeAppend(vuxDataType type, uint64_t count, ByteOrder order,
                        const vuxIdx* inFile) const;
  void NoteAppend(vuxIdx&& idx) noexcept;
  uint32_t GetEndOffset(uint32_t value) const;

  std::optional<vuxIdx> m_idx;
  ByteBuffer m_endOffsets;
  ByteBuffer m_bytes;
  uint32_t m_valueCnt = 0;
  uint32_t m_idxCnt = 0;  // each declaration counts, though only the last one is written
  bool m_declared = false;
  bool m_gotNumbers = false;
};

}  // namespace vuxo
