#include "source/file/raw_reader.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace vuxo {
namespace {

// A block is picked apart while it is still in the processor's cache...
constexpr uint64_t kBlockSize = uint64_t{256} * 1024;
// ...unless many records share it: the step that visits a record must find enough of its values.
constexpr uint64_t kBlockSizePerRecord = 1024;
constexpr uint64_t kMaxBlockSize = uint64_t{8} * 1024 * 1024;
// Reading over a gap of this size costs about as much as one more system call.
constexpr uint32_t kMaxGap = 8 * 1024;
// From this size on, a run is worth a system call of its own.
constexpr uint32_t kMinDirectSize = 16 * 1024;

bool IsReadDirectly(const vuxLoadRec& record) {
  return record.GetContiguousSize() >= kMinDirectSize;
}

// The stretches of a block's window that the records of its batch want, sorted into cells. The
// block ends at the first gap of more than kMaxGap that no record wants, or at the window's end,
// so that the values of many channels that lie far apart, but close to each other's, share it.
class WantedBytes {
 public:
  void Reset(uint64_t start, uint64_t limit) {
    std::fill_n(m_ends.begin(), m_usedCellCnt, 0);
    m_cellCnt = static_cast<size_t>((limit - start + kCellSize - 1) / kCellSize);
    if (m_ends.size() < m_cellCnt) m_ends.resize(m_cellCnt);
    m_usedCellCnt = 0;
    m_start = start;
    m_limit = limit;
    m_scanned = 0;
    m_end = start;
    m_lastEach = {};
    Scan();
  }

  // The stretch must begin in the window.
  void Add(uint64_t from, uint64_t to) {
    const size_t cell = GetCell(from);
    if (cell >= m_scanned) {
      m_ends[cell] = std::max(m_ends[cell], to);
      m_usedCellCnt = std::max(m_usedCellCnt, cell + 1);
    } else if (to > m_end) {
      m_end = to;
      Scan();
    }
  }

  // `count` values of `size` bytes, each `stride` bytes after the last, that all begin in the
  // window.
  void AddEach(uint64_t from, uint64_t stride, uint32_t count, uint32_t size) {
    // The values of many channels follow those of the one before at the same distances. The cells
    // cannot tell them from those: each marks the same cells, or the next ones, again.
    const size_t firstCell = GetCell(from);
    if (firstCell == m_lastEach.firstCell && stride == m_lastEach.stride &&
        count <= m_lastEach.count) {
      return;
    }
    m_lastEach = {firstCell, stride, count};

    uint64_t end = m_end;
    uint64_t at = from;
    for (uint32_t i = 0; i < count; ++i, at += stride) {
      const size_t cell = GetCell(at);
      uint64_t& cellEnd = cell < m_scanned ? end : m_ends[cell];
      cellEnd = std::max(cellEnd, at + size);
    }
    m_usedCellCnt = std::max(m_usedCellCnt, GetCell(from + uint64_t{count - 1} * stride) + 1);
    if (end > m_end) {
      m_end = end;
      Scan();
    }
  }

  // Whether a run that begins here belongs to the block.
  bool Reaches(uint64_t offset) const { return offset < std::min(m_end + kMaxGap, m_limit); }

  // Where the block ends, so far.
  uint64_t end() const { return std::min(m_end, m_limit); }

  // Whether the block fills its window, so that no stretch added later could change it.
  bool isFull() const { return m_end >= m_limit; }

 private:
  // Small enough that a cell holds no gap that would end the block.
  static constexpr uint64_t kCellSize = 1024;

  // Runs never go back in the file; should a damaged one, it cannot lead outside the cells.
  size_t GetCell(uint64_t offset) const {
    const uint64_t cell = (std::max(offset, m_start) - m_start) / kCellSize;
    return static_cast<size_t>(std::min<uint64_t>(cell, m_cellCnt - 1));
  }

  // Takes the cells into the block that begin at most kMaxGap after its end. Cells are taken
  // whole: a gap may be judged up to a cell too small.
  void Scan() {
    while (m_scanned < m_cellCnt && m_start + m_scanned * kCellSize <= m_end + kMaxGap) {
      if (m_scanned >= m_usedCellCnt) {
        // The cells left are 0 and cannot move the end: the block takes them in one step, as a
        // record whose runs lie close together has it do for each run.
        m_scanned = static_cast<size_t>(
            std::min<uint64_t>(m_cellCnt, (m_end + kMaxGap - m_start) / kCellSize + 1));
        return;
      }
      m_end = std::max(m_end, m_ends[m_scanned++]);
    }
  }

  uint64_t m_start = 0;
  uint64_t m_limit = 0;
  std::vector<uint64_t> m_ends;  // of the stretches that begin in each cell, or 0
  size_t m_cellCnt = 0;          // of the window
  size_t m_usedCellCnt = 0;      // the cells from here on are 0
  size_t m_scanned = 0;          // the cells before this one belong to the block
  uint64_t m_end = 0;
  struct {
    size_t firstCell;
    uint64_t stride;
    uint32_t count;
  } m_lastEach{};
};

// The records that have values left, in the order of their current runs. Those that come back
// after every record that waits, as a batch sorted by its next runs mostly does, wait in a queue
// at the cost of a step; only the others take the steps of a heap.
class PendingRecords {
 public:
  // A record, and where its current run begins.
  struct Entry {
    static Entry Of(vuxLoadRec& record) { return {record.GetFileOffset(), &record}; }

    uint64_t offset;
    vuxLoadRec* record;
  };

  bool empty() const { return m_inOrder.empty() && m_heap.empty(); }
  vuxLoadRec& top() const { return *(IsQueueFirst() ? m_inOrder.front() : m_heap.front()).record; }

  void pop() {
    if (IsQueueFirst()) {
      m_inOrder.pop_front();
    } else {
      std::pop_heap(m_heap.begin(), m_heap.end(), ComesLater());
      m_heap.pop_back();
    }
  }

  // The records must have values left. Leaves `entries` in an unspecified order.
  void Add(std::vector<Entry>& entries) {
    SortByOffset(entries);
    for (const Entry& entry : entries) Add(entry);
  }

  // Unless it has no values left.
  void Add(vuxLoadRec& record) {
    if (!record.isDone()) Add(Entry::Of(record));
  }

 private:
  struct ComesLater {
    bool operator()(const Entry& a, const Entry& b) const { return a.offset > b.offset; }
  };

  // A batch that a block has served comes back as two runs in ascending order: the records that
  // the block gave a value more than the others, and the others.
  static void SortByOffset(std::vector<Entry>& entries) {
    const auto isEarlier = [](const Entry& a, const Entry& b) { return a.offset < b.offset; };
    const auto split = std::is_sorted_until(entries.begin(), entries.end(), isEarlier);
    if (split == entries.end()) return;
    if (std::is_sorted(split, entries.end(), isEarlier)) {
      std::inplace_merge(entries.begin(), split, entries.end(), isEarlier);
    } else {
      std::sort(entries.begin(), entries.end(), isEarlier);
    }
  }

  bool IsQueueFirst() const {
    return m_heap.empty() ||
           (!m_inOrder.empty() && m_inOrder.front().offset <= m_heap.front().offset);
  }

  void Add(const Entry& entry) {
    if (m_inOrder.empty() || entry.offset >= m_inOrder.back().offset) {
      m_inOrder.push_back(entry);
    } else {
      m_heap.push_back(entry);
      std::push_heap(m_heap.begin(), m_heap.end(), ComesLater());
    }
  }

  std::deque<Entry> m_inOrder;  // in ascending order
  std::vector<Entry> m_heap;
};

class RawReader {
 public:
  RawReader(vuxFileHandle& data, vuxLoadRec* records, size_t recordCnt)
      : m_data(data),
        m_windowSize(std::clamp(kBlockSizePerRecord * recordCnt, kBlockSize, kMaxBlockSize)) {
    // A larger block is worth having, but not worth failing for: when memory is short, it shrinks
    // down to the block that a read of any number of records has always made do with.
    while (m_windowSize > kBlockSize && !m_block.TryReserve(m_windowSize)) {
      m_windowSize = std::max(m_windowSize / 2, kBlockSize);
    }
    for (size_t i = 0; i < recordCnt; ++i) Serve(records[i]);
    m_pending.Add(m_served);
  }

  void Run() {
    while (!m_pending.empty()) {
      if (IsReadDirectly(m_pending.top())) {
        ReadDirectly(TakeFirst());
      } else {
        ReadBlock();
      }
    }
  }

 private:
  // Notes where a record goes on, while it is at hand, for m_pending to take it back.
  void Serve(vuxLoadRec& record) {
    if (!record.isDone()) m_served.push_back(PendingRecords::Entry::Of(record));
  }

  vuxLoadRec& TakeFirst() {
    vuxLoadRec& first = m_pending.top();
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
    m_pending.Add(record);
  }

  // Takes the records that one block from `start` on can serve, and returns where it must end.
  uint64_t CollectBatch(uint64_t start) {
    // A block holds at least one value of the record that it begins with, however wide.
    const uint64_t limit = start + std::max<uint64_t>(m_windowSize, m_pending.top().valueSize());
    m_wanted.Reset(start, limit);
    m_batch.clear();
    while (!m_pending.empty()) {
      const vuxLoadRec& next = m_pending.top();
      if (!m_wanted.Reaches(next.GetFileOffset())) break;
      if (next.GetFileOffset() >= m_wanted.end() && IsReadDirectly(next)) break;
      // Walking a record's runs costs as much as taking its values: once the block is as long as
      // it may be, the other records need not say what they want of it.
      if (!m_wanted.isFull()) next.AddWantedStretches(limit, kMaxGap, m_wanted);
      m_batch.push_back(&TakeFirst());
    }
    return m_wanted.end();
  }

  void ReadBlock() {
    const uint64_t start = m_pending.top().GetFileOffset();
    m_block.Clear();
    m_block.Resize(CollectBatch(start) - start);
    m_data.ReadAt(start, m_block.data(), m_block.size());
    const vuxLoadRec& first = *m_batch.front();
    const uint32_t firstCountLeft = first.countLeft();
    // Each record takes all of its values in the block at once, while it is at hand.
    m_served.clear();
    for (vuxLoadRec* record : m_batch) {
      record->CopyOut(m_block.data(), start, m_block.size());
      Serve(*record);
    }
    // The block begins with a value of the first record. Runs that lead nowhere would have the
    // reader go round for ever: a failure is better than a read that never returns.
    if (first.countLeft() == firstCountLeft) ThrowVuxError(vuxErrDamaged);
    m_pending.Add(m_served);
  }

  vuxFileHandle& m_data;
  uint64_t m_windowSize;
  PendingRecords m_pending;
  std::vector<vuxLoadRec*> m_batch;
  std::vector<PendingRecords::Entry> m_served;  // records on their way back to m_pending
  WantedBytes m_wanted;
  ByteBuffer m_block;
};

}  // namespace

void LoadRawData(vuxFileHandle& data, vuxLoadRec* records, size_t recordCnt) {
  RawReader reader(data, records, recordCnt);
  reader.Run();
}

}  // namespace vuxo
