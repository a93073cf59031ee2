#include <functional>

#include "tests/buffer/buffer_fixture.h"
#include "tests/support/heap.h"

namespace vuxo::test {
namespace {

using Staging = BufferFixture;

TEST_F(Staging, ARefusedAppendChangesNothing) {
  TestFile file = Create();
  const auto expectOtherTypesRefused = [&] {
    EXPECT_EQ(CodeOf([&] { file.Append<int8_t>(kA, {9}); }), vuxErrTypeMismatch);
    EXPECT_EQ(CodeOf([&] { file.Append<std::string>(kA, {"9"}); }), vuxErrTypeMismatch);
    EXPECT_EQ(CodeOf([&] { file.Append<int32_t>(kA, {9}, vuxTypeString); }),
              vuxErrStringsNotAllowed);
    EXPECT_EQ(CodeOf([&] { Declare(file, kA, vuxTypeI8, 1, true); }), vuxErrTypeMismatch);
  };
  file.Append<double>(kA, {1});
  expectOtherTypesRefused();  // by what is staged
  file.Flush();
  expectOtherTypesRefused();  // by what the file holds
  file.Append<double>(kA, {2});
  file.Flush();
  EXPECT_THAT(file.Read<double>(kA), ElementsAre(1, 2));
  ExpectSameAsFreshOpen(file);
}

// An index without scaler records would be the channel's last, and leave nothing to read it by.
TEST_F(Staging, RawPelkoDataCannotBeAddedTo) {
  const FileBytes b = kLittleEndian;
  const std::string idx = b.FormatChangingIdx(vuxTypePelkoRaw, 2, {{5, 0, 0, 0, 0}}, {4});
  WriteWholeFile(m_path, b.Segment({b.Entry(kA, idx)}, b.Values({1, 2})));
  TestFile file(m_path);
  EXPECT_EQ(CodeOf([&] { file.Append<int32_t>(kA, {3}, vuxTypePelkoRaw); }), vuxErrLayout);
  EXPECT_EQ(CodeOf([&] { Declare(file, kA, vuxTypePelkoRaw, 2, 0); }), vuxErrLayout);
}

TEST_F(Staging, AnAppendOfNoStringsLeavesTheTypeOpen) {
  TestFile file = Create();
  file.Append<std::string>(kA, {});
  file.Flush();
  file.Append<int32_t>(kA, {1});
  file.Flush();
  EXPECT_THAT(file.Read<int32_t>(kA), ElementsAre(1));
}

TEST_F(Staging, AMinimumBufferSizeHoldsAChannelBackUntilItHasEnough) {
  TestFile file = Create();
  TestFile reader(m_path, vuxOpenModeRead);
  // There is no root object for the size to come from, and the other channel has no group.
  VuxObjRawMinBufSizeSet(3, file.handle(), file.Obj("/'g'"));
  EXPECT_EQ(ValueFrom(VuxObjRawMinBufSizeGet, file.handle(), file.Obj(kA)), 3U);
  for (int32_t value = 1; value <= 4; ++value) {
    file.Append<int32_t>(kA, {value});
    file.Append<int32_t>("/'h'/'fast'", {value});
    file.Flush();
    EXPECT_EQ(reader.Read<int32_t>(kA).size(), value < 3 ? 0U : 3U);
    EXPECT_EQ(VuxFileBufIsTransactionPending(file.handle()), value != 3);
  }
  file.Flush(vuxFlushForce);
  EXPECT_THAT(reader.Read<int32_t>(kA), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(reader.Read<int32_t>("/'h'/'fast'"), ElementsAre(1, 2, 3, 4));
}

// A buffer keeps the memory of its values for the next ones, but not the many megabytes that a
// single large flush may have needed.
TEST_F(Staging, TheMemoryOfALargeFlushIsGivenBackOnceItIsDone) {
  if (GetAllocatedBytes() == 0) GTEST_SKIP() << "the heap cannot be seen";
  constexpr size_t kValueCnt = size_t{5} << 18;  // 5 MiB of numbers and of string ends
  constexpr size_t kChannelCnt = 2048;           // more pieces than a single write takes
  using Values = std::vector<int32_t>;
  const Values numbers(kValueCnt, 7);
  const auto rows = [&](bool copy) {
    return [&, copy](TestFile& file, size_t count) {
      for (const std::string& path : {kA, kB}) Declare(file, path, vuxTypeI32, 1, true);
      VuxSgmtRawSet(vuxTypeI32, static_cast<uint32_t>(count * sizeof(int32_t)), numbers.data(),
                    file.handle(), copy);
    };
  };
  const struct {
    const char* name;
    FileBytes order;
    std::function<void(TestFile& file, size_t count)> stage;  // of `count` values in all
    size_t shareOfA;                                          // A gets one in so many of them
    int64_t keptForNextValues;                                // by the channels
  } cases[] = {
      {"values and strings", kLittleEndian,
       [&](TestFile& file, size_t count) {
         file.Append<int32_t>(kA, Values(count, 7));
         file.Append<std::string>(kB, std::vector<std::string>(count, "abcdef"));
       },
       1, 0},
      // Each keeps its few KiB.
      {"values of many channels", kLittleEndian,
       [&](TestFile& file, size_t count) {
         const Values some(count / kChannelCnt, 7);
         file.Append<int32_t>(kA, some);
         for (size_t i = 1; i < kChannelCnt; ++i) {
           file.Append<int32_t>("/'g'/'" + std::to_string(i) + "'", some);
         }
       },
       kChannelCnt, kValueCnt * sizeof(int32_t)},
      {"rows, copied, in a little-endian file", kLittleEndian, rows(true), 2, 0},
      {"rows, copied, in a big-endian file", kBigEndian, rows(true), 2, 0},
      {"rows in a little-endian file", kLittleEndian, rows(false), 2, 0},
      {"rows in a big-endian file", kBigEndian, rows(false), 2, 0},
      // The memory of the first, twice as many rows is no longer in use when the flush is done.
      {"rows, copied, then a 64th of them in their place", kLittleEndian,
       [&](TestFile& file, size_t count) {
         rows(true)(file, count);
         const Values more(2 * count, 7);
         VuxSgmtRawSet(vuxTypeI32, static_cast<uint32_t>(more.size() * sizeof(int32_t)),
                       more.data(), file.handle(), true);
         VuxSgmtRawSet(vuxTypeI32, static_cast<uint32_t>(count / 64 * sizeof(int32_t)),
                       numbers.data(), file.handle(), true);
       },
       2 * 64, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFile file = Create(FlagsOf(c.order));
    // The file knows its objects first.
    const size_t fewValueCnt = 2 * kChannelCnt;
    c.stage(file, fewValueCnt);
    file.Flush(vuxFlushFinish);
    const int64_t before = GetAllocatedBytes();
    c.stage(file, kValueCnt);
    file.Flush(vuxFlushFinish);
    EXPECT_LT(GetAllocatedBytes() - before, c.keptForNextValues + (int64_t{1} << 20))
        << "bytes kept after the flush";
    EXPECT_EQ(file.Read<int32_t>(kA).size(), (fewValueCnt + kValueCnt) / c.shareOfA);
  }
}

TEST_F(Staging, EveryPositiveModeForcesButOnlyTwoFinish) {
  const FileBytes b = kLittleEndian;
  const SegmentBytes finished = b.Segment({b.Entry(kA, b.Idx(vuxTypeI32, 1))}, b.Values({1}));
  const std::string open = finished.Open();
  const std::pair<uint32_t, std::string> cases[] = {
      {vuxFlushPending, ""},      {UINT32_MAX, ""},          {vuxFlushForce, open}, {7, open},
      {vuxFlushFinish, finished}, {vuxFlushCommit, finished}};
  for (const auto& [mode, expected] : cases) {
    TestFile file = Create();
    VuxObjRawMinBufSizeSet(2, file.handle(), file.Obj(kA));
    file.Append<int32_t>(kA, {1});
    file.Flush(mode);
    EXPECT_EQ(data(), expected) << mode;
  }
}

TEST_F(Staging, AChannelStaysScaledWhenALaterEntryDoesNotSaySo) {
  TestFile file = Create();
  int32_t scale = 0;
  VuxScaleCreateLinear(vuxScaleInputRaw, file.handle(), file.Obj(kA), &scale, 10, 0);
  file.SetProp(kA, "QY_Scaling_Status", "scaled");
  file.Append<double>(kA, {1});
  file.Flush();
  file.Append<double>(kA, {2, 3});
  file.Flush();
  EXPECT_THAT(file.Read<double>(kA), ElementsAre(1, 2, 3));
  ExpectSameAsFreshOpen(file);
}

TEST_F(Staging, APathThatWouldNotLoadIsRefused) {
  TestFile file = Create();
  for (const char* path : {"", "x", "/'g'x", "/'g'/'c'x", "/'g'/'c'/'s'x"}) {
    EXPECT_EQ(CodeOf([&] { file.Obj(path); }), vuxErrBadObject) << path;
  }
  EXPECT_EQ(ValueFrom(VuxFileGetObjCnt, file.handle()), 0U);
}

}  // namespace
}  // namespace vuxo::test
