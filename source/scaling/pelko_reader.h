#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "source/format/idx_list.h"
#include "source/foundation/memory.h"
#include "source/scaling/scaler_chain.h"
#include "source/storage/file_handle.h"

namespace vuxo {

// One scaled read of Pelko raw data. It goes piece by piece, a piece being a bounded number of
// samples of one layout and byte order, and fetches only the raw buffers that the chain uses.
class PelkoReader {
 public:
  PelkoReader(vuxFileHandle& data, const vuxIdxList& list, ScalerChain& chain)
      : m_data(data), m_list(list), m_chain(chain) {}

  // Returns the number of values delivered. The caller holds the I/O lock.
  uint32_t Read(void* destination, uint64_t first, uint32_t count);

 private:
  void UseLayout(const vuxPelkoIdx* layout);
  uint32_t MeasurePiece(size_t position, uint64_t first, uint32_t count) const;
  void LoadPiece(uint64_t first, uint32_t count);

  vuxFileHandle& m_data;
  const vuxIdxList& m_list;
  ScalerChain& m_chain;

  const vuxPelkoIdx* m_layout = nullptr;
  std::set<uint32_t> m_usedBuffers;
  uint64_t m_usedWidth = 0;  // of one sample in all of those together

  ByteBuffer m_bytes;
  std::vector<nQYZORQ100::tRawBuffer> m_buffers;  // the used ones point into m_bytes
};

}  // namespace vuxo
