/*
 * Checks how a list of indexes records where the chunks of a channel lie and how it finds a value
 * again. Chunks are appended with their description, and the list joins them into regular runs or
 * into lists of single offsets where it can. Most tests compare the result as text made by
 * Describe, or the counts of values and bytes. The last one compares thousands of random appends
 * with a plain table of offsets.
 */
#include "source/format/idx_list.h"

#include <gtest/gtest.h>

#include <random>

namespace vuxo::test {
namespace {

// Ten values of four bytes: a chunk of 40 bytes.
const vuxIdx kTenValues(vuxTypeI32, 1, 10);

// Makes room first and appends second, the order in which the list expects the two calls.
void Append(vuxIdxList& list, const vuxIdx& idx, Chunks chunks) {
  list.Reserve(idx);
  list.AppendIdx(idx, chunks);
}

// The chunk offsets of each index: in brackets for a list, in parentheses otherwise.
std::string Describe(const vuxIdxList& list) {
  std::string text;
  for (const PlacedIdx& placed : list) {
    text += placed.isList ? "[" : "(";
    for (uint64_t chunk = 0; chunk < placed.GetChunkCnt(); ++chunk) {
      text += (chunk == 0 ? "" : " ") + std::to_string(list.GetChunkOffset(placed, chunk));
    }
    text += placed.isList ? "]" : ")";
  }
  return text;
}

TEST(IdxList, MergesChunksOfOneDescription) {
  // Chunks are given as offset, count and stride. An append joins the run before it if it lies
  // exactly one stride on and has the same stride; otherwise single chunks may share a list. A
  // chunk leaves its list once the next one continues it: 200 with stride 60 is followed by 260,
  // so 200 moves into the new run. In a list each chunk counts as a run of its own, so [0 100](200
  // 260 320) has three. Sizes count 40 bytes per chunk, whatever the stride.
  const struct {
    std::vector<Chunks> appended;
    const char* result;
    uint64_t runCnt;
    uint64_t totalSize;  // 40 bytes for each chunk
  } cases[] = {
      {{{0, 2, 40}, {80, 1, 40}}, "(0 40 80)", 1, 120},
      {{{0, 2, 40}, {80, 2, 50}}, "(0 40)(80 130)", 2, 160},
      {{{0, 2, 40}, {100, 1, 40}}, "(0 40)(100)", 2, 120},
      {{{0, 1, 40}, {100, 2, 40}}, "(0)(100 140)", 2, 120},
      {{{0, 1, 40}, {100, 1, 40}, {200, 1, 60}}, "[0 100 200]", 3, 120},
      {{{0, 1, 40}, {100, 1, 40}, {200, 1, 60}, {260, 2, 60}}, "[0 100](200 260 320)", 3, 200},
      {{{0, 1, 40}, {100, 1, 40}, {140, 1, 40}, {300, 1, 40}, {400, 1, 40}},
       "(0)(100 140)[300 400]",
       4,
       200},
      {{{}, {7, 1, 40}, {}, {47, 1, 40}}, "(7 47)", 1, 80},
  };
  for (const auto& c : cases) {
    vuxIdxList list;
    for (const Chunks& chunks : c.appended) Append(list, kTenValues, chunks);
    EXPECT_EQ(Describe(list), c.result);
    EXPECT_EQ(list.GetRunCnt(), c.runCnt);
    EXPECT_EQ(list.GetTotalSize(), c.totalSize);
  }
}

// An index without chunks that chunks of the next segment replace moves no value of the index
// before it, whose chunks hold another number of values.
TEST(IdxList, AnIndexWithoutChunksGivesWayWithoutMovingValues) {
  const vuxIdx threeValues(vuxTypeI32, 1, 3);
  vuxIdxList list;
  Append(list, kTenValues, {0, 2, 40});
  Append(list, threeValues, {});
  Append(list, threeValues, {80, 1, 12});
  // The empty index in the middle is gone, not kept as a third entry.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].GetValueCnt(), 20u);
  // Two chunks of ten values come before it.
  EXPECT_EQ(list[1].firstValue, 20u);
  EXPECT_EQ(list.GetValueCnt(), 23u);
}

TEST(IdxList, KeepsApartWhatIsReadDifferently) {
  std::vector<vuxIdx> idxs(5, kTenValues);
  idxs[1].SetOrder(ByteOrder::kBig);
  idxs[2].SetValueStride(8);
  for (vuxIdx* idx : {&idxs[3], &idxs[4]}) {
    // Each gets an object of its own with equal contents. The two are still kept apart, so what
    // counts is sharing the same object.
    idx->SetPelko(std::make_shared<vuxPelkoFCIdx>(std::vector<vuxFCScaler>(1), std::vector{4u}));
  }
  for (const vuxIdx& first : idxs) {
    for (const vuxIdx& second : idxs) {
      vuxIdxList list;
      Append(list, first, {0, 1, 40});
      Append(list, second, {40, 1, 40});
      EXPECT_EQ(Describe(list), &first == &second ? "(0 40)" : "(0)(40)");
    }
  }
  // Plain chunks with such a gap would share a list; these do not.
  vuxIdxList pelko;
  Append(pelko, idxs[3], {0, 1, 40});
  Append(pelko, idxs[3], {100, 1, 40});
  EXPECT_EQ(Describe(pelko), "(0)(100)");
}

TEST(IdxList, APartialChunkCanGrowIntoAWholeOne) {
  vuxIdxList list;
  Append(list, kTenValues, {0, 1, 40});
  list.AddPartialChunkIdx(kTenValues, 40, 3);
  // Ten whole values and three partial ones: 40 + 3 * 4 = 52 bytes.
  EXPECT_EQ(list.GetValueCnt(), 13u);
  EXPECT_EQ(list.GetTotalSize(), 52u);
  list.RemovePartialChunkIdx();
  // Works only because the partial chunk was removed without a trace; the whole one then starts at
  // the same offset and joins the run.
  Append(list, kTenValues, {40, 1, 40});
  EXPECT_EQ(Describe(list), "(0 40)");

  // One that has no chunks yet keeps its description beneath it.
  vuxIdxList declared;
  Append(declared, kTenValues, {});
  declared.AddPartialChunkIdx(kTenValues, 0, 3);
  declared.RemovePartialChunkIdx();
  EXPECT_EQ(declared.GetLastIdx()->valuesPerChunk(), 10u);

  // The size of strings does not follow from their number, so the partial chunk must take it from
  // the description: 13 bytes.
  vuxIdx strings(vuxTypeString, 1, 2);
  strings.SetTotalSize(13);
  vuxIdxList texts;
  texts.Reserve(strings);
  texts.AddPartialChunkIdx(strings, 0, 2);
  EXPECT_EQ(texts.GetTotalSize(), 13u);
}

TEST(IdxList, DamageIsRememberedThroughAMerge) {
  vuxIdx damaged = kTenValues;
  damaged.SetDamaged(true);
  vuxIdxList list;
  Append(list, kTenValues, {0, 1, 40});
  EXPECT_FALSE(list.isDamaged());
  Append(list, damaged, {40, 1, 40});
  // An undamaged chunk that joins later must not clear the mark.
  Append(list, kTenValues, {80, 1, 40});
  EXPECT_TRUE(list.isDamaged());

  // So is that of the chunk which a file ends in the middle of.
  vuxIdxList cutShort;
  Append(cutShort, kTenValues, {0, 1, 40});
  cutShort.AddPartialChunkIdx(damaged, 40, 3);
  EXPECT_TRUE(cutShort.isDamaged());
}

TEST(IdxList, EveryValueIsFoundWhereItWasPut) {
  // The fixed seed makes every run test the same sequence.
  std::mt19937 random(1);
  const auto pick = [&](std::vector<uint64_t> from) { return from[random() % from.size()]; };
  vuxIdxList list;
  std::vector<uint64_t> offsets;
  uint64_t end = 0;
  for (int segment = 0; segment < 2000; ++segment) {
    // Mostly two values, so that neighbours often match and merge; 3 and 0 break the row now and
    // then.
    const vuxIdx idx(vuxTypeU8, 1, pick({2, 2, 2, 2, 2, 2, 3, 0}));
    // Strides are at least 4 and chunks hold at most 3 values of one byte, so no two values share
    // an offset.
    const Chunks chunks{end + pick({0, 28}), pick({1, 1, 1, 1, 0, 2}), pick({4, 4, 4, 8})};
    Append(list, idx, chunks);
    // Leaves end behind the last chunk, where the next segment starts, with or without a gap.
    for (end = chunks.offset; end < chunks.offset + chunks.count * chunks.stride;
         end += chunks.stride) {
      for (uint64_t i = 0; i < idx.valuesPerChunk(); ++i) offsets.push_back(end + i);
    }
  }
  ASSERT_EQ(list.GetValueCnt(), offsets.size());
  for (size_t value = 0; value < offsets.size(); ++value) {
    const PlacedIdx& placed = list[list.FindValue(value)];
    const uint64_t within = value - placed.firstValue;
    const uint64_t perChunk = placed.idx.valuesPerChunk();
    // With two values per chunk, the value 5 places into an index is in its chunk 2, one byte in.
    // An index without values must not be found here, as the division needs perChunk above 0.
    ASSERT_EQ(list.GetChunkOffset(placed, within / perChunk) + within % perChunk, offsets[value]);
  }
}

}  // namespace
}  // namespace vuxo::test
