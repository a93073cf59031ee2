// What every kind of storage does alike.
#include <vector>

#include "tests/storage/storage_fixture.h"

namespace vuxo::test {
namespace {

// The parameter is the set of open flags, so each test runs once on plain disk storage, once on a
// window and once in memory, and must give the same result.
class AnyStorage : public StorageTest, public testing::WithParamInterface<uint32_t> {
 protected:
  const std::unique_ptr<vuxFileHandle> file = Open(GetParam(), vuxOpenModeCreateNew);
};

INSTANTIATE_TEST_SUITE_P(Kinds, AnyStorage,
                         testing::Values(0u, vuxOpenFlagPartial, vuxOpenFlagInMemory));

TEST_P(AnyStorage, OverwritesAppendsAndTrims) {
  EXPECT_EQ(Write(*file, 0, "abcdef"), vuxOk);
  EXPECT_EQ(Write(*file, 1, "X"), vuxOk);
  // Starts on the last byte and goes one past the end: "aXcdef" loses its f and grows to
  // "aXcdeYZ".
  EXPECT_EQ(Write(*file, 5, "YZ"), vuxOk);
  file->FlushFileBuffers();
  EXPECT_EQ(ReadAll(*file), "aXcdeYZ");
  file->TrimFile(3);
  EXPECT_EQ(file->SetFilePointer(0, vuxSeekFromEnd), 3u);
  // The trimmed length is the new end, so writing at 3 appends and leaves no gap.
  EXPECT_EQ(Write(*file, 3, "!"), vuxOk);
  EXPECT_EQ(ReadAll(*file), "aXc!");
  EXPECT_TRUE(file->CloseHandle());
  EXPECT_FALSE(file->IsOpen());
}

TEST_P(AnyStorage, GathersMorePiecesThanOneSystemCallTakes) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  std::vector<ByteSpan> pieces;
  std::string joined;
  // Linux takes at most 1024 pieces in one gathering write, so 2500 need several calls.
  for (size_t i = 0; i < 2500; ++i) {
    // Lengths run from 0 to 6, so empty pieces occur too. The last start is 18 and 18 + 6 is 24,
    // within the 26 letters.
    pieces.push_back({&letters[i % 19], i % 7});
    joined += letters.substr(i % 19, i % 7);
  }
  file->WriteFile(pieces.data(), pieces.size());
  EXPECT_EQ(file->SetFilePointer(0, vuxSeekFromCurrent), joined.size());
  EXPECT_EQ(ReadAll(*file), joined);
}

TEST_P(AnyStorage, SeeksFromEveryOriginButNotBeforeTheStart) {
  Write(*file, 0, "0123456789");
  EXPECT_EQ(file->SetFilePointer(-3, vuxSeekFromEnd), 7u);
  // From 7 back to 3. Four more would be before the start.
  EXPECT_EQ(file->SetFilePointer(-4, vuxSeekFromCurrent), 3u);
  EXPECT_EQ(CodeOf([&] { file->SetFilePointer(-4, vuxSeekFromCurrent); }), vuxErrEndOfData);
  EXPECT_EQ(CodeOf([&] { file->SetFilePointer(0, 3); }), vuxErrEndOfData);
  char byte = 0;
  // Reads from 3, so neither refused seek moved the position.
  EXPECT_EQ(file->ReadFile(&byte, 1), 1u);
  EXPECT_EQ(byte, '3');
}

TEST_P(AnyStorage, AShortReadIsAnError) {
  Write(*file, 0, "abc");
  char bytes[2];
  EXPECT_EQ(CodeOf([&] { file->ReadAt(1, bytes, 2); }), vuxOk);
  // One of the two bytes exists, which is a failed read. At 3 there is none at all, which is
  // reported as the end of the data.
  EXPECT_EQ(CodeOf([&] { file->ReadAt(2, bytes, 2); }), vuxErrRead);
  EXPECT_EQ(CodeOf([&] { file->ReadAt(3, bytes, 2); }), vuxErrEndOfData);
}

TEST(NewVuxFileHandle, MemoryGoesBeforeAWindowAndAWindowBeforeAdvancedStorage) {
  const struct {
    uint32_t flags;
    vuxFileHandleType type;
  } cases[] = {{0, vuxFileHandleStd},
               {vuxOpenFlagAdvHandle, vuxFileHandleAdv},
               {vuxOpenFlagAdvHandle | vuxOpenFlagPartial, vuxFileHandlePartial},
               {vuxOpenFlagAdvHandle | vuxOpenFlagInMemory, vuxFileHandleInMemory},
               {vuxOpenFlagPartial | vuxOpenFlagInMemory, vuxFileHandleInMemory}};
  for (const auto& c : cases) {
    EXPECT_EQ(NewVuxFileHandle(c.flags)->type(), c.type);
    // Tells whether a window was asked for, not which storage was chosen: the last case is held in
    // memory and still answers yes.
    EXPECT_EQ(NewVuxFileHandle(c.flags)->IsPartial(), (c.flags & vuxOpenFlagPartial) != 0);
  }
}

}  // namespace
}  // namespace vuxo::test
