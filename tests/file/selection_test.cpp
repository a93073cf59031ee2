// Filters and the group iterator, in a buffer that is not empty and on a file that changes.
#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

// The doubled quote belongs to the name of the group, so this channel is not in g. Matching by
// bare text would confuse the two.
const std::string kQuoted = "/'g''h'/'x'";  // its path begins like those of the group g

// Holds one open file whose objects are in the order Y, quoted, group, X, which the expected lists
// rely on. The member h is initialized from file and must stay declared after it.
class Selecting : public FileTest {
 protected:
  // Returns all that is active after the read, including what earlier reads brought in, not just
  // what this one added.
  Texts Read(uint32_t readFlags = 0, decltype(VuxFileBufRead)* read = VuxFileBufRead) {
    read(readFlags, &status, h);
    return file.ActivePaths();
  }

  // Clearing drops the objects of earlier reads but keeps filters and the position of the
  // iterator, so repeated calls step from group to group.
  Texts ReadAfresh(decltype(VuxFileBufRead)* read = VuxFileBufRead) {
    VuxFileBufClear(h);
    return Read(0, read);
  }

  TestFile file = Load(b.Segment({b.Entry(kY), b.Entry(kQuoted), b.Entry("/'g'"), b.Entry(kX)}));
  const uint32_t h = file.handle();
  uint32_t status = 0;
};

TEST_F(Selecting, OnlyAPathPrefixMatchesPartOfAGroupName) {
  const std::tuple<uint32_t, const char*, Texts> cases[] = {
      {vuxFilterPathPrefix, "/'g'", {kY, kQuoted, "/'g'", kX}},
      {vuxFilterGroupName, "g", {kY, "/'g'", kX}},
      {vuxFilterChannelsOfGroup, "g", {kY, kX}},
      {vuxFilterGroupName, "", {}},
      {vuxFilterChannelsOfGroup, "", {}}};
  for (const auto& [kind, pattern, expected] : cases) {
    // Filters add up, so that of the case before must go first.
    VuxFileBufFilterClear(h);
    VuxFileBufFilterAddU(pattern, kind, h);
    EXPECT_EQ(ReadAfresh(), expected) << kind;
  }
}

TEST_F(Selecting, OneReadKeepsTheOrderOfTheFileAndTheOtherThatOfTheFilter) {
  VuxFileBufFilterAddU(kQuoted.c_str(), vuxFilterExactPath, h);
  VuxFileBufFilterAddU("/'absent'", vuxFilterExactPath, h);
  VuxFileBufFilterAddU("g", vuxFilterGroupName, h);
  // The group filter matches three objects. In the order of the filter the group itself precedes
  // its channels, though Y comes before it in the file. The absent path adds nothing.
  EXPECT_THAT(ReadAfresh(), ElementsAre(kY, kQuoted, "/'g'", kX));
  EXPECT_THAT(ReadAfresh(VuxFileBufReadEx), ElementsAre(kQuoted, "/'g'", kY, kX));
}

TEST_F(Selecting, ObjectsComeOneAtATimeOnRequest) {
  // The fifth read finds nothing more and leaves the four as they are.
  for (const size_t expected : {1u, 2u, 3u, 4u, 4u}) {
    EXPECT_EQ(Read(vuxReadOneObject).size(), expected);
  }
}

TEST_F(Selecting, TheIteratorActivatesOnlyItsGroupAmongWhatTheBufferHolds) {
  for (const std::string& channel : {kX, kQuoted}) {
    // One value is fewer than the minimum of 9, so it waits in the buffer and keeps its object
    // there through the clearing.
    VuxObjRawMinBufSizeSet(9, h, file.Obj(channel));
    file.Append<int32_t>(channel, {1});
  }
  VuxFileBufClear(h);  // both stay, inactive
  VuxSetAPIFlags(0);
  VuxFileBufIteratorSetU(vuxIteratorByGroup, nullptr, h);
  // X precedes Y because it was in the buffer already, while Y has to be loaded.
  EXPECT_THAT(Read(), ElementsAre(kX, kY));
}

TEST_F(Selecting, TheIteratorFollowsNewAndRenamedGroups) {
  VuxFileBufIteratorSetU(vuxIteratorByGroup, nullptr, h);
  EXPECT_THAT(ReadAfresh(), ElementsAre(kY, kX));

  TestFile writer(path);
  writer.Obj("/'new'/'x'");
  writer.Flush();
  EXPECT_THAT(ReadAfresh(), ElementsAre(kQuoted));
  // Status 0 means that another group follows: the one that the writer has just added.
  EXPECT_EQ(status, 0u);

  writer.SetProp("/'new'", "name", "renamed");
  // The writer holds its claim on the file from the change until its flush. The refused read must
  // not move the iterator, or the renamed group would be skipped.
  EXPECT_EQ(VuxFileBufRead_NT(0, &status, h), vuxErrFileClaimed);
  writer.Flush();
  EXPECT_THAT(ReadAfresh(), ElementsAre("/'renamed'/'x'"));
  EXPECT_EQ(status, vuxReadStatusLastGroup);
}

TEST_F(Selecting, AReadBringsCopiesUpToDateAndAFlushDoesNotWriteThemBack) {
  TestFile writer(path);
  const auto setGain = [&](int32_t gain) {
    writer.SetProp(kX, "gain", gain);
    writer.Flush();
  };
  setGain(1);
  const uint32_t id = file.Load(kX);
  setGain(2);
  EXPECT_EQ(ReadProp<int32_t>(h, id, 1), 1);
  Read();
  EXPECT_EQ(ReadProp<int32_t>(h, id, 1), 2);

  setGain(3);
  // The handle still holds gain 2 from its last read. A flush that wrote all its copies would put
  // that back over the 3 in the file.
  file.SetProp(kX, "unit", "V");
  file.Flush();
  EXPECT_EQ(file.Prop<int32_t>(kX, "gain"), 3);

  // A value that the handle changed or added itself is no copy: the read of the file must neither
  // replace it with the file's value nor drop it for want of one.
  file.SetProp(kX, "gain", 4);
  file.SetProp(kX, "offset", 5);
  VuxSetAPIFlags(0);
  EXPECT_EQ(file.Prop<int32_t>(kX, "gain"), 4);  // through a read of the file
  EXPECT_EQ(file.Prop<int32_t>(kX, "offset"), 5);
  file.Flush();
  EXPECT_EQ(writer.Prop<int32_t>(kX, "gain"), 4);
  EXPECT_EQ(writer.Prop<int32_t>(kX, "offset"), 5);
  ExpectSameAsFreshOpen(file);
}

TEST_F(Selecting, AnObjectThatWasOnlyReadIsNeverWritten) {
  TestFile quitter(path);
  quitter.Obj(kZ);
  // The object is loaded while its maker has not flushed it, and the maker then closes. The buffer
  // is left with a copy of something the file lacks, which the next write must not add.
  EXPECT_NE(file.Load(kZ), vuxNoId);
  quitter.Close();
  EXPECT_EQ(AppendCode(file, 1), vuxOk);
  EXPECT_THAT(file.Paths(), testing::Not(testing::Contains(kZ)));
  ExpectSameAsFreshOpen(file);
}

}  // namespace
}  // namespace vuxo::test
