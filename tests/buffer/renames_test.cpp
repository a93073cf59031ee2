/*
 * Checks that setting a name property renames a group or channel, or moves a channel to another
 * group, and that the change reaches the file as a property under the old path. A rename stays
 * pending in the buffer of its handle until a flush writes it or the handle gives it up, and
 * meanwhile it claims the file against other handles. Each test starts from three finished
 * channels with one value each, and ExpectSameAsFreshOpen compares the state in memory with what a
 * new handle loads.
 */
#include "tests/buffer/buffer_fixture.h"

namespace vuxo::test {
namespace {

class Renames : public BufferFixture {
 protected:
  // m_file is already open here, as members are initialized before SetUp runs. Only the group g
  // gets an object of its own; k exists just as part of a channel's path.
  void SetUp() override {
    m_file.Obj("/'g'");
    m_file.Append<int32_t>(kA, {1});
    m_file.Append<int32_t>(kB, {2});
    m_file.Append<int32_t>("/'k'/'a'", {3});
    m_file.Flush(vuxFlushFinish);
  }

  // The property "name" serves groups and channels alike. `prop` lets a test use the names that
  // are written to the file, as Move does.
  int32_t Rename(const std::string& path, const char* name, const char* prop = "name") {
    return CodeOf([&] { m_file.SetProp(path, prop, name); });
  }
  int32_t Move(const std::string& path, const char* group) {
    return Rename(path, group, "QY_UpdateGroupName");
  }

  TestFile m_file = Create();
};

TEST_F(Renames, AreWrittenUnderTheOldPaths) {
  const size_t start = data().size();
  EXPECT_EQ(Rename(kA, "d"), vuxOk);
  EXPECT_EQ(Rename("/'g'", "h"), vuxOk);
  EXPECT_EQ(Move("/'k'/'a'", "new"), vuxOk);
  EXPECT_TRUE(VuxFileBufHasPathUpdate(m_file.handle()));
  m_file.Flush(vuxFlushFinish);
  EXPECT_FALSE(VuxFileBufHasPathUpdate(m_file.handle()));

  const FileBytes b = kLittleEndian;
  const auto entry = [&](const std::string& path, const char* prop, const char* name) {
    return b.Entry(path, b.NoData(), {b.StringProp(prop, name)});
  };
  // "name" becomes a different property for a channel than for a group. The group's entry still
  // says g, and the entry at the end creates the group that the moved channel needs.
  EXPECT_EQ(
      data().substr(start),
      b.Segment({entry(kA, "QY_UpdateChannelName", "d"), entry("/'g'", "QY_UpdateGroupName", "h"),
                 entry("/'k'/'a'", "QY_UpdateGroupName", "new"), b.Entry("/'new'")})
          .bytes());
  EXPECT_THAT(m_file.Paths(), ElementsAre("/'h'", "/'h'/'d'", "/'h'/'b'", "/'new'/'a'", "/'new'"));
  ExpectSameAsFreshOpen(m_file);
}

TEST_F(Renames, ThatWouldMakeTwoObjectsMeetAreRefused) {
  EXPECT_EQ(Rename(kA, ""), vuxErrBadArgument);
  EXPECT_EQ(Rename("/'g'", ""), vuxErrBadArgument);
  EXPECT_EQ(Rename(kA, "b"), vuxErrPathExists);
  VuxFileBufClear(m_file.handle());
  EXPECT_EQ(Rename("/'g'", "k"), vuxErrPathExists);  // for a channel that the buffer does not hold

  EXPECT_EQ(Rename("/'g'", "h"), vuxOk);
  // The pending rename of g already takes its channel a along to this path.
  EXPECT_EQ(CodeOf([&] { m_file.Obj("/'h'/'a'"); }), vuxErrPathExists);
  EXPECT_EQ(Move("/'k'/'a'", "h"), vuxErrPathExists);
  // The old name g stays taken while its rename is pending. The refused move still leaves the new
  // object z in the buffer, so z is among the paths below.
  EXPECT_EQ(Move("/'k'/'z'", "g"), vuxErrPathExists);
  uint32_t id = vuxNoId;
  // A second handle is refused too, as the pending rename claims the file.
  EXPECT_EQ(VuxObjCreateU_NT("/'h'", TestFile(m_path).handle(), &id), vuxErrPathExists);
  m_file.Flush();
  EXPECT_THAT(m_file.Paths(), ElementsAre("/'h'", "/'h'/'a'", "/'h'/'b'", "/'k'/'a'", "/'k'/'z'"));
  ExpectSameAsFreshOpen(m_file);
}

// A loader skips what lies below a channel, so it would never apply such a rename.
TEST_F(Renames, OfAnObjectBelowAChannelAreRefused) {
  const std::string subObj = "/'g'/'c'/'s'";
  m_file.Append<int32_t>(subObj, {4});
  for (const char* prop : {"name", "QY_UpdateChannelName", "QY_UpdateGroupName"}) {
    EXPECT_EQ(Rename(subObj, "t", prop), vuxErrHasSubObjects) << prop;
  }
  EXPECT_FALSE(VuxFileBufHasPathUpdate(m_file.handle()));
}

TEST_F(Renames, ClaimTheFileUntilTheyAreFlushedOrGivenUp) {
  // An object pending in another handle is enough to block a rename, so that buffer is cleared
  // before the loop.
  TestFile other(m_path);
  other.Obj(kC);
  EXPECT_EQ(Rename(kA, "d"), vuxErrTransactionPending);
  VuxFileBufClear(other.handle());

  // Closing has to come last, because m_file cannot rename again after it. Either way the file
  // keeps the old path.
  for (const auto giveUp : {VuxFileBufClear, VuxFileClose}) {
    EXPECT_EQ(Rename(kA, "d"), vuxOk);
    EXPECT_EQ(CodeOf([&] { other.Load(); }), vuxErrFileClaimed);
    giveUp(m_file.handle());
    EXPECT_THAT(other.Read<int32_t>(kA), ElementsAre(1));
  }
}

// Reads may be allowed while changes are pending. The renamed object must then not come back under
// its old path, beside itself under the new one.
TEST_F(Renames, AReadOfTheRenamingHandleLeavesTheOldPathsBehind) {
  EXPECT_EQ(Rename(kA, "d"), vuxOk);
  uint32_t status = 0;
  VuxSetAPIFlags(0);
  EXPECT_EQ(VuxFileBufRead_NT(0, &status, m_file.handle()), vuxOk);
  // The flags belong to no handle, so they are set back before the other checks.
  VuxSetAPIFlags(vuxAPIFlagRefusePendingReads);
  EXPECT_THAT(m_file.ActivePaths(), UnorderedElementsAre("/'g'", "/'g'/'d'", kB, "/'k'/'a'"));
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushPending, m_file.handle()), vuxOk);
  EXPECT_THAT(m_file.Paths(), ElementsAre("/'g'", "/'g'/'d'", kB, "/'k'/'a'"));
  ExpectSameAsFreshOpen(m_file);
}

TEST_F(Renames, AreNotHeldBackByAMinimumBufferSize) {
  VuxObjRawMinBufSizeSet(5, m_file.handle(), m_file.Obj("/'g'"));
  m_file.Append<int32_t>(kA, {4});
  m_file.Append<int32_t>(kB, {5});
  EXPECT_EQ(Rename(kA, "d"), vuxOk);
  EXPECT_EQ(Rename("/'g'", "h"), vuxOk);
  m_file.Flush();
  TestFile reader(m_path, vuxOpenModeRead);
  // One pending value is below the minimum of 5, yet 4 goes out because its channel is itself
  // renamed. The value 5 of the other channel waits for the forced flush.
  EXPECT_THAT(reader.Read<int32_t>("/'h'/'d'"), ElementsAre(1, 4));
  EXPECT_THAT(reader.Read<int32_t>("/'h'/'b'"), ElementsAre(2));  // it only moved with its group
  m_file.Flush(vuxFlushForce);
  EXPECT_THAT(reader.Read<int32_t>("/'h'/'b'"), ElementsAre(2, 5));
  ExpectSameAsFreshOpen(reader);
}

TEST_F(Renames, OfAnObjectWithoutAPathMoveNothingElse) {
  m_file.Close();
  WriteWholeFile(m_path, data() + kLittleEndian.Segment({kLittleEndian.Entry("")}));
  TestFile file(m_path);
  file.SetProp("", "name", "h");
  file.Flush();
  // Only the object without a path gets a new one; the four others stay where they were.
  EXPECT_THAT(file.Paths(), ElementsAre("/'g'", kA, kB, "/'k'/'a'", "/'h'"));
  ExpectSameAsFreshOpen(file);
}

TEST_F(Renames, TakeAlongTheCopiesOfOtherHandles) {
  TestFile other(m_path);
  const uint32_t id = other.Load(kA);
  EXPECT_EQ(Rename("/'g'", "h"), vuxOk);
  m_file.Flush();
  // The other handle keeps its id for the channel and finds it under the new path only.
  EXPECT_EQ(other.Load("/'h'/'a'"), id);
  EXPECT_EQ(other.Load(kA), vuxNoId);
}

}  // namespace
}  // namespace vuxo::test
