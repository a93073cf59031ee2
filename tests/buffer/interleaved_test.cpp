/*
 * Checks how blocks of interleaved rows are flushed, where each row holds a 16-bit number of one
 * channel followed by a double of another. A test declares both columns with two values for each
 * chunk, then hands over the rows as plain bytes, and a flush is refused unless the two fit
 * together. The declared layout lasts beyond a flush of the same handle, so a later block may come
 * without declarations, while a block itself serves one flush.
 */
#include <functional>

#include "tests/buffer/buffer_fixture.h"

namespace vuxo::test {
namespace {

using Interleaved = BufferFixture;

// Rows of a 16-bit number and a double, from `first` on.
std::string MakeRows(FileBytes order, int16_t first, int16_t count) {
  // A row takes 2 + 8 = 10 bytes, as row + 0.5 is a double. From 4 on, two rows give 4, 4.5, 5,
  // 5.5.
  std::string rows;
  for (int16_t row = first; row < first + count; ++row) {
    rows += order.Number(row) + order.Number(row + 0.5);
  }
  return rows;
}
// Blocks are handed over in the byte order of the machine, whatever the order of the file, so for
// one of kBothOrders the flush has to reverse each number.
std::string MakeHostRows(int16_t first, int16_t count) {
  return MakeRows({__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__}, first, count);
}

void DeclareColumns(TestFile& file) {
  Declare(file, kA, vuxTypeI16, 2, 1);
  // The mark is 77 here and 1 above to show that both count as interleaved and still share a
  // segment.
  Declare(file, kB, vuxTypeDouble, 2, 77);
}

// The block is counted in bytes, so two rows are passed as 20 values. Without a copy, `rows` has
// to live until the flush.
void SetRows(TestFile& file, const std::string& rows, bool copy = true) {
  VuxSgmtRawSet(vuxTypeU8, static_cast<uint32_t>(rows.size()), rows.data(), file.handle(), copy);
}

TEST_F(Interleaved, BlocksOfAnyLengthGoIntoOneSegment) {
  for (const FileBytes b : kBothOrders) {
    TestFile file = Create(FlagsOf(b));
    DeclareColumns(file);
    SetRows(file, MakeHostRows(0, 4));  // two chunks
    file.Flush();
    EXPECT_THAT(file.Read<int16_t>(kA), ElementsAre(0, 1, 2, 3));
    DeclareColumns(file);
    SetRows(file, MakeHostRows(4, 2));
    file.Flush();
    SetRows(file, MakeHostRows(6, 1));  // without declarations
    file.Flush();
    EXPECT_THAT(file.Read<double>(kB, 5), ElementsAre(5.5, 6.5));
    ExpectSameAsFreshOpen(file);
    file.Close();
    // The blocks of 4, 2 and 1 rows make 7 rows: three whole chunks and a last one with a single
    // row.
    ExpectFilesAre(
        {b.Segment({b.Entry(kA, b.Idx(vuxTypeI16, 2)), b.Entry(kB, b.Idx(vuxTypeDouble, 2))},
                   MakeRows(b, 0, 7))
             .Toc(toc::kUsual | toc::kInterleaved)});
  }
}

TEST_F(Interleaved, ABlockWithoutDeclarationsMayBringPropertiesButNotFollowAReopen) {
  TestFile file = Create();
  VuxObjRawMinBufSizeSet(100, file.handle(), file.Obj(kA));  // holds no rows back
  DeclareColumns(file);
  SetRows(file, MakeHostRows(0, 3));  // ends in a short chunk
  file.Flush();
  file.SetProp("/'g'", "site", "north");
  file.SetProp(kA, "unit", "V");
  SetRows(file, MakeHostRows(3, 2));
  file.Flush();
  file.Close();

  TestFile again(m_path);
  EXPECT_THAT(again.Read<int16_t>(kA), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(again.Read<double>(kB), ElementsAre(0.5, 1.5, 2.5, 3.5, 4.5));
  EXPECT_EQ(again.Prop<std::string>("/'g'", "site"), "north");
  EXPECT_EQ(again.Prop<std::string>(kA, "unit"), "V");
  // This handle has read both columns, but that does not stand in for declaring them.
  SetRows(again, MakeHostRows(5, 2));
  ExpectFlushFails(again, vuxErrLayout);
}

// Rows that complete a short chunk make it whole, so the rows after them keep the declared layout.
TEST_F(Interleaved, RowsThatCompleteAShortChunkMakeItWhole) {
  TestFile file = Create();
  DeclareColumns(file);
  SetRows(file, MakeHostRows(0, 3));
  file.Flush();
  SetRows(file, MakeHostRows(3, 1));
  file.Flush();
  file.SetProp(kA, "unit", "V");  // so the next rows begin a segment
  SetRows(file, MakeHostRows(4, 1));
  file.Flush();
  EXPECT_THAT(file.Read<int16_t>(kA), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(file.Read<double>(kB), ElementsAre(0.5, 1.5, 2.5, 3.5, 4.5));
  ExpectSameAsFreshOpen(file);
}

TEST_F(Interleaved, ABorrowedBlockIsLeftAloneAndServesOneFlush) {
  for (const FileBytes b : kBothOrders) {
    TestFile file = Create(FlagsOf(b));
    const std::string rows = MakeHostRows(0, 2);
    DeclareColumns(file);
    SetRows(file, rows, /*copy=*/false);
    file.Flush();

    file.Load();
    int16_t numbers[2];
    double doubles[2];
    void* const buffers[] = {numbers, doubles};
    VuxFileBufReadMulti(buffers, 0, 2, file.handle());
    EXPECT_THAT(doubles, ElementsAre(0.5, 1.5));
    // One of the two files needs its numbers reversed, and that must not happen in the caller's
    // memory.
    EXPECT_EQ(rows, MakeHostRows(0, 2));
    // The flush has used up the block, so these declarations stand without rows.
    DeclareColumns(file);
    ExpectFlushFails(file, vuxErrLayout);
  }
}

TEST_F(Interleaved, AFlushThatWouldLoseOrInventValuesIsRefused) {
  const std::string rows = MakeHostRows(0, 2);
  // In order: declarations without rows, a plain declaration without values, rows without
  // declarations, a byte too many, a channel with values of its own beside the rows, a column that
  // already has pending values, and columns of 2 and 3 values.
  const std::function<void(TestFile&)> mistakes[] = {
      [&](TestFile& file) { DeclareColumns(file); },
      [&](TestFile& file) { Declare(file, kA, vuxTypeI16, 2, /*interleaved=*/0); },
      [&](TestFile& file) { SetRows(file, rows); },
      [&](TestFile& file) { DeclareColumns(file), SetRows(file, rows + "x"); },
      [&](TestFile& file) {
        DeclareColumns(file), SetRows(file, rows), file.Append<int8_t>(kC, {1});
      },
      [&](TestFile& file) {
        file.Append<int16_t>(kA, {1}), DeclareColumns(file), SetRows(file, rows);
      },
      [&](TestFile& file) {
        DeclareColumns(file), Declare(file, kB, vuxTypeDouble, 3, 1), SetRows(file, rows);
      }};
  TestFile file = Create();
  file.Append<int16_t>(kA, {7});
  file.Flush();
  for (const auto& mistake : mistakes) {
    SCOPED_TRACE(&mistake - mistakes);
    mistake(file);
    ExpectFlushFails(file, vuxErrLayout);
    // A refused flush keeps what is pending, which would otherwise mix with the next mistake.
    VuxFileBufClear(file.handle());
  }
  Declare(file, kA, vuxTypeI16, 2, 1);
  // Mixing interleaved and plain columns is refused by the declaration itself, before any flush.
  EXPECT_EQ(CodeOf([&] { Declare(file, kB, vuxTypeI16, 2, 0); }), vuxErrLayout);
}

}  // namespace
}  // namespace vuxo::test
