#include "source/file/value_places.h"

#include <tuple>
#include <vector>

namespace vuxo {
namespace {

// `count` pieces of `valueCnt` values, `stride` bytes apart. Numbers that lie at equal distances
// throughout are always given as pieces of one value, whatever their chunks are.
struct Stretch {
  auto fields() const { return std::tie(offset, count, stride, valueCnt, valueDistance); }
  bool operator==(const Stretch& other) const { return fields() == other.fields(); }

  uint64_t offset;
  uint64_t count;
  uint64_t stride;
  uint64_t valueCnt;
  uint64_t valueDistance;
};

void AddChunks(std::vector<Stretch>& stretches, const vuxIdx& idx, Chunks chunks) {
  const uint64_t distance = idx.GetValueDistance();
  const bool isEven = idx.type() != vuxTypeString && distance != 0 &&
                      (chunks.count == 1 || chunks.stride == idx.valuesPerChunk() * distance);
  if (!isEven) {
    const uint64_t stride = chunks.count == 1 ? 0 : chunks.stride;
    stretches.push_back({chunks.offset, chunks.count, stride, idx.valuesPerChunk(), distance});
    return;
  }

  const uint64_t count = chunks.count * idx.valuesPerChunk();
  Stretch* last = stretches.empty() ? nullptr : &stretches.back();
  if (last != nullptr && last->valueCnt == 1 && last->stride == distance &&
      last->offset + last->count * distance == chunks.offset) {
    last->count += count;
  } else {
    stretches.push_back({chunks.offset, count, distance, 1, distance});
  }
}

std::vector<Stretch> GetStretches(const vuxIdxList& list, uint64_t position) {
  std::vector<Stretch> stretches;
  for (const PlacedIdx& placed : list) {
    const uint64_t step = placed.isList ? 1 : placed.GetChunkCnt();
    for (uint64_t chunk = 0; chunk < placed.GetChunkCnt(); chunk += step) {
      const Chunks chunks{list.GetChunkOffset(placed, chunk), step, placed.chunks.stride};
      if (chunks.offset >= position) AddChunks(stretches, placed.idx, chunks);
    }
  }
  return stretches;
}

}  // namespace

bool PlaceValuesAlike(const vuxIdxList& a, const vuxIdxList& b, uint64_t position) {
  return GetStretches(a, position) == GetStretches(b, position);
}

}  // namespace vuxo
