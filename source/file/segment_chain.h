#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "source/format/lead_in.h"
#include "source/foundation/memory.h"
#include "source/storage/file_handle.h"

namespace vuxo {

// Where a chain of segments ends, in the data file and in the index file.
struct ChainEnd {
  // Moves past a segment of which the data file holds `size` bytes.
  void Append(const vuxLeadIn& leadIn, uint64_t size);

  uint64_t dataSize = 0;
  uint64_t indexSize = 0;

  // The last segment, if the data size is not 0: where its lead-in and its raw data begin, and the
  // next-segment offset that both files hold for it.
  uint64_t markDataSize = 0;
  uint64_t markIndexSize = 0;
  uint64_t rawStart = 0;
  uint64_t nextSgmtOffset = 0;
  ByteOrder order = ByteOrder::kLittle;

  bool isOurs = false;       // it was written to through this open, so its length is ours to set
  bool hasZeroTail = false;  // zero bytes follow it in the data file
};

// The data file and the index file as a chain of segments that grows at its end. Whatever the
// moment at which the process dies, all that had been written before can still be read.
class SegmentChain {
 public:
  // Every change happens inside one of these. Unless it is committed, both files are put back as
  // they were; should that fail too, the next transaction begins by trying again.
  class Transaction {
   public:
    explicit Transaction(SegmentChain& chain);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit() noexcept;

   private:
    SegmentChain& m_chain;
    ChainEnd m_before;
  };

  // Null before the file is opened, and the index whenever no index file is in use.
  std::unique_ptr<vuxFileHandle> data;
  std::unique_ptr<vuxFileHandle> index;

  const ChainEnd& end() const { return m_end; }
  void SetEnd(const ChainEnd& end) { m_end = end; }

  // The first piece is the header (lead-in, metadata and padding); the others are raw data.
  void AppendSegment(const vuxLeadIn& leadIn, const std::vector<ByteSpan>& pieces);

  // Writes raw data into the last segment, or over it, from a position up to its end.
  void WriteRawData(uint64_t position, const ByteSpan* pieces, size_t pieceCnt);

  // Makes a stretch of the data file that the caller is going to write over part of the
  // transaction.
  void Preserve(uint64_t position, uint64_t size);

  // Gives the last segment its true length, if it is ours.
  void FlushNextSgmtOffset();
  void FlushToDevice() const;

 private:
  struct Preserved {
    uint64_t position;
    ByteBuffer bytes;
  };

  void BeginWrite(uint64_t position, uint64_t size);
  void SetNextSgmtOffset(uint64_t offset);
  void PatchBothFiles(uint64_t offset);
  void Restore();

  ChainEnd m_end;
  std::vector<Preserved> m_preserved;
  bool m_needsRestore = false;  // the files may hold more, or something else, than m_end says
};

// Overwrites the next-segment offset of the lead-in at `position`.
void PatchNextSgmtOffset(vuxFileHandle& storage, uint64_t position, uint64_t offset,
                         ByteOrder order);

}  // namespace vuxo
