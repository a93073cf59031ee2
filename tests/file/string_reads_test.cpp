/*
 * Checks that strings are read back correctly from any position, across chunks, segments and the
 * batches of the reader. The fixture builds segments and records the expected texts side by side,
 * so a window of the file can be compared with the same window of that list. The remaining tests
 * look at lengths and terminators, at an index that is refused and at a file that shrinks after
 * loading.
 */
#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

// Add appends to bytes and texts together; the two must stay in step, because ExpectWindow takes
// positions in texts as positions in the file.
class StringReads : public BothOrdersTest {
 protected:
  // A segment whose chunks each hold strings of these lengths, and numbers behind them.
  void Add(const std::vector<size_t>& lengths, int chunkCnt, uint32_t numberCnt = 1) {
    std::string raw, chunk;
    for (int i = 0; i < chunkCnt; ++i) {
      Texts added;
      for (const size_t length : lengths) {
        // Each text starts with its own number, so a shifted window shows: text 3 with length 5 is
        // "3dddd". Short lengths cut the number.
        added.push_back(std::to_string(texts.size()));
        added.back().resize(length, static_cast<char>('a' + texts.size() % 26));
        texts.push_back(added.back());
      }
      chunk = b.Strings(added);
      raw += chunk + std::string(numberCnt * sizeof(int32_t), '#');
    }
    // All chunks of a call have equal size, so the last one gives the size for the index; chunkCnt
    // must therefore be at least 1.
    bytes += b.Segment(
        {b.Entry(kY, b.StringIdx(lengths.size(), chunk.size())), Entry(kX, numberCnt)}, raw);
  }

  void ExpectWindow(TestFile& file, size_t first, uint32_t count) const {
    const auto at = [&](size_t position) {
      // Positions past the end are clamped, so a window that overhangs expects fewer texts and one
      // that starts behind the end expects none.
      return texts.data() + std::min(position, texts.size());
    };
    EXPECT_TRUE(file.Read<std::string>(kY, first, count) == Texts(at(first), at(first + count)))
        << count << " from " << first;
  }

  std::string bytes;
  Texts texts;
};
INSTANTIATE_TEST_SUITE_P(BigEndian, StringReads, testing::Bool());

TEST_P(StringReads, EveryWindowOfEveryFormOfIndex) {
  Add({2, 0, 3}, 2);
  // This segment and the next both describe two strings in 14 bytes but differ in the numbers
  // behind them.
  Add({4, 2}, 1);
  Add({2, 4}, 1, 3);
  Add({}, 1);
  Add({0, 0}, 2, 0);
  TestFile file = Load(bytes);
  for (size_t first = 0; first <= texts.size() + 1; ++first) {
    for (const uint32_t count : {0u, 1u, 2u, 5u, 99u}) ExpectWindow(file, first, count);
  }
}

// The reader takes 16,384 end offsets and 256 KB of text at a time, and small chunks whole.
TEST_P(StringReads, WindowsAcrossTheBatchesOfTheReader) {
  Add(std::vector<size_t>(17000, 5), 1);
  // The second text alone is longer than 256 KB.
  Add({200000, 300000, 7}, 1);
  Add({900, 5}, 320);
  Add({5}, 3, 5000);
  Put(bytes);
  TestFile file(path);
  // Asks for more than the 17,645 strings that remain, so it runs through all four segments.
  ExpectWindow(file, 1, 20000);
  ExpectWindow(file, 17001, 600);
}

TEST_P(StringReads, EachIsAsLongAsTheTextHandedOutAndEndsInAZero) {
  // The sizes add up to the 26 declared below: 16 bytes of end offsets and 10 of text. The last
  // needs an explicit length because of its inner zero.
  const Texts stored{"plain", "", "\xC3\xA9", std::string("a\0b", 3)};
  TestFile file = Load(b.Segment({b.Entry(kY, b.StringIdx(4, 26))}, b.Strings(stored)));
  for (const auto get : {VuxObjRawGetStringU, VuxObjRawGetStringA}) {
    char** values = nullptr;
    uint32_t* lengths = nullptr;
    uint32_t count = 9;
    get(&values, &lengths, 0, &count, file.handle(), file.Load(kY), true);
    ASSERT_EQ(count, 4u);
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_EQ(values[i][lengths[i]], '\0');
      EXPECT_TRUE(i == 3 || std::strlen(values[i]) == lengths[i]);
    }
    const Texts withLengths = TakeTexts(values, lengths, count);
    // The A variant may hand out the accented letter in other bytes, so only the U variant is
    // compared with what was stored.
    EXPECT_TRUE(get == VuxObjRawGetStringA || withLengths == stored);

    get(&values, nullptr, 0, &count, file.handle(), file.Load(kY), true);
    // Without lengths a caller sees a text end at its first zero, hence "a".
    EXPECT_THAT(TakeTexts(values, nullptr, count), ElementsAre("plain", "", withLengths[2], "a"));
  }
}

TEST_P(StringReads, AnIndexOfMoreThanOneDimensionIsRefusedAsForNumbers) {
  TestFile file = Load(b.Segment({b.Entry(kY, b.StringIdx(1, 10, 2))}, b.Strings({"abcdef"})));
  EXPECT_EQ(CodeOf([&] { file.Read<std::string>(kY); }), vuxErrDimensionTooLarge);
}

TEST_P(StringReads, AFileThatHasShrunkFailsTheRead) {
  Add({3, 3}, 1, 0);
  TestFile file = Load(bytes);
  // Cut after loading, so the index still promises the last letter that the file no longer has.
  std::filesystem::resize_file(path, bytes.size() - 1);
  EXPECT_EQ(CodeOf([&] { file.Read<std::string>(kY); }), vuxErrRead);
}

}  // namespace
}  // namespace vuxo::test
