#include "source/file/raw_reader.h"

#include <algorithm>
#include <queue>
#include <vector>

namespace vuxo {
namespace {

// A block is picked apart while it is still in the processor's cache.
constexpr uint32_t kBlockSize = 256 * 1024;
// Reading over a gap of this size costs about as much as one more system call.
constexpr uint32_t kMaxGap = 8 * 1024;
// From this size on, a run is worth a system call of its own.
constexpr uint32_t kMinDirectSize = 16 * 1024;

bool IsReadDirectly(const vuxLoadRec& record) {
  return record.GetContiguousSize() >= kMinDirectSize;
}

class RawReader {
 public:
  explicit RawReader(vuxFileHandle& data) : m_data(data) {}

  void Add(vuxLoadRec& record) {
    if (!record.isDone()) m_pending.push(&record);
  }

  void Run() {
    while (!m_pending.empty()) {
      if (IsReadDirectly(*m_pending.top())) {
        ReadDirectly(TakeFirst());
      } else {
        ReadBlock();
      }
    }
  }

 private:
  struct ComesLater {
    bool operator()(const vuxLoadRec* a, const vuxLoadRec* b) const {
      return a->GetFileOffset() > b->GetFileOffset();
    }
  };

  vuxLoadRec& TakeFirst() {
    vuxLoadRec& first = *m_pending.top();
    m_pending.pop();
    return first;
  }

  void ReadDirectly(vuxLoadRec& record) {
    uint64_t size = record.GetContiguousSize();
    if (record.isReversed()) size = std::min<uint64_t>(size, kBlockSize);
    const auto count = static_cast<uint32_t>(size / record.valueSize());
    if (count == 0) ThrowVuxError(vuxErrDamaged);  // see ReadBlock
    m_data.ReadAt(record.GetFileOffset(), record.destination(), size_t{count} * record.valueSize());
    record.AcceptInPlace(count);
    Add(record);
  }

  // Takes the records that one block from `start` on can serve, and returns where it must end.
  uint64_t CollectBatch(uint64_t start) {
    // A block holds at least one value of the record that it begins with, however wide.
    const uint64_t limit = start + std::max<uint64_t>(kBlockSize, m_pending.top()->valueSize());
    uint64_t end = start;
    m_batch.clear();
    while (!m_pending.empty()) {
      const vuxLoadRec& next = *m_pending.top();
      if (next.GetFileOffset() >= std::min(end + kMaxGap, limit)) break;
      if (next.GetFileOffset() >= end && IsReadDirectly(next)) break;
      if (end < limit) end = std::max(end, next.GetReach(limit, kMaxGap));
      m_batch.push_back(&TakeFirst());
    }
    return end;
  }

  void ReadBlock() {
    const uint64_t start = m_pending.top()->GetFileOffset();
    m_block.Clear();
    m_block.Resize(CollectBatch(start) - start);
    m_data.ReadAt(start, m_block.data(), m_block.size());
    const vuxLoadRec& first = *m_batch.front();
    const uint32_t firstCountLeft = first.countLeft();
    for (vuxLoadRec* record : m_batch) {
      record->CopyOut(m_block.data(), start, m_block.size());
      Add(*record);
    }
    // The block begins with a value of the first record. Runs that lead nowhere would have the
    // reader go round for ever: a failure is better than a read that never returns.
    if (first.countLeft() == firstCountLeft) ThrowVuxError(vuxErrDamaged);
  }

  vuxFileHandle& m_data;
  std::priority_queue<vuxLoadRec*, std::vector<vuxLoadRec*>, ComesLater> m_pending;
  std::vector<vuxLoadRec*> m_batch;
  ByteBuffer m_block;
};

}  // namespace

void LoadRawData(vuxFileHandle& data, vuxLoadRec* records, size_t recordCnt) {
  RawReader reader(data);
  for (size_t i = 0; i < recordCnt; ++i) reader.Add(records[i]);
  reader.Run();
}

}  // namespace vuxo
