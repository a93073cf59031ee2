/*
 * Deletes values from one end of chosen channels in a group, then reopens the file to check the
 * values, objects and waveform properties that remain. Most tests start from a small big-endian
 * file with two groups, whose second group must come through untouched. The later tests cover
 * refusals: which argument is checked first, and that a refused call changes nothing on disk.
 */
#include "tests/rewrite/rewrite_fixture.h"

namespace vuxo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Paths = std::vector<std::string>;

// These select the end that loses values; RefusesABadSelection passes 2 to show that other numbers
// are rejected.
constexpr uint32_t kFromStart = 0;
constexpr uint32_t kFromEnd = 1;

class DataDeletion : public RewriteFixture {
 protected:
  // Without an entry of its own, the group g is one that its channels imply.
  void PutTwoGroups(bool withGroupEntry = true) const {
    // The raw data holds two rounds of the same layout, so the channel it's reads 1, 2, 3, 4, text
    // reads "ab", "cd" and c reads 7, 8. A string index of 6 bytes is one 4-byte offset plus two
    // characters. Quotes inside a name are doubled in paths, but not in the names given to Delete.
    const FileBytes b = kBigEndian;
    FileBytes::Pieces entries = {b.Entry("/'g'/'it''s'", b.Idx(vuxTypeI32, 2)),
                                 b.Entry("/'g'/'text'", b.StringIdx(1, 6)), b.Entry("/'g'/'none'"),
                                 b.Entry("/'g''s'"), b.Entry("/'g''s'/'c'", b.Idx(vuxTypeI32, 1))};
    if (withGroupEntry) entries.insert(entries.begin(), b.Entry("/'g'"));
    Put(b.Segment(entries, b.Values({1, 2}) + b.Strings({"ab"}) + b.Values({7}) +  //
                               b.Values({3, 4}) + b.Strings({"cd"}) + b.Values({8})));
  }
};

TEST_F(DataDeletion, TakesValuesOffEitherEndOfTheSelectedChannels) {
  PutTwoGroups();
  // Naming a channel twice still takes one value off it, not two.
  ASSERT_EQ(Delete("g", {"it's", "it's"}, kFromStart, 1), vuxOk);
  EXPECT_THAT(Open().Read<int32_t>("/'g'/'it''s'"), ElementsAre(2, 3, 4));
  EXPECT_THAT(Open().Read<std::string>("/'g'/'text'"), ElementsAre("ab", "cd"));

  // An empty channel list selects the whole group, so text now loses a value as well.
  ASSERT_EQ(Delete("g", {}, kFromStart, 1), vuxOk);
  EXPECT_THAT(Open().Read<std::string>("/'g'/'text'"), ElementsAre("cd"));

  PutTwoGroups();
  ASSERT_EQ(Delete("g", {}, kFromEnd, 1), vuxOk);
  EXPECT_THAT(Open().Read<int32_t>("/'g'/'it''s'"), ElementsAre(1, 2, 3));
  EXPECT_THAT(Open().Read<std::string>("/'g'/'text'"), ElementsAre("ab"));
  EXPECT_THAT(Open().Read<int32_t>("/'g''s'/'c'"), ElementsAre(7, 8));
}

TEST_F(DataDeletion, KeepsTheRightPartOfALongChannel) {
  TestFile file(path);
  file.Append("/'g'/'c'", Ramp<double>(300'000));
  file.Obj("/'g'");
  file.Flush();
  file.Close();
  ASSERT_EQ(Delete("g", {}, kFromStart, 125'001), vuxOk);
  ASSERT_EQ(Delete("g", {}, kFromEnd, 10), vuxOk);
  // From 300,000 values, 125,001 go at the start and 10 at the end, which leaves 174,989 beginning
  // at 125,001.
  EXPECT_EQ(Open().Read<double>("/'g'/'c'"), Ramp<double>(174'989, 125'001));
}

TEST_F(DataDeletion, DropsWhatIsLeftEmptyOnlyWhenAsked) {
  const struct {
    std::vector<const char*> channels;
    uint64_t count;
    bool keepObjects;
    // Paths expected from group g; those of the other group are added in the loop. A count beyond
    // a channel's length simply empties it. With a count of 3, it's keeps one of its four values,
    // while text had two and disappears together with none, which had no values to begin with. The
    // group goes once no channel is left in it.
    Paths left;
  } cases[] = {
      {{}, UINT32_MAX, true, {"/'g'", "/'g'/'it''s'", "/'g'/'text'", "/'g'/'none'"}},
      {{}, UINT32_MAX, false, {}},
      {{"none", "text", "it's"}, UINT64_MAX, false, {}},
      {{}, 3, false, {"/'g'", "/'g'/'it''s'"}},
      {{"text", "none", "text"}, 4, false, {"/'g'", "/'g'/'it''s'"}},
  };
  for (const bool withGroupEntry : {true, false}) {
    // Each case is copied, since its list of paths is edited below and the table is used again in
    // the second round.
    for (auto [channels, count, keepObjects, left] : cases) {
      PutTwoGroups(withGroupEntry);
      ASSERT_EQ(Delete("g", channels, kFromStart, count, keepObjects), vuxOk);
      // Without an entry the group is not an object, so it is missing from the paths even while it
      // has channels.
      if (!withGroupEntry) left.erase(std::remove(left.begin(), left.end(), "/'g'"), left.end());
      left.insert(left.end(), {"/'g''s'", "/'g''s'/'c'"});
      EXPECT_EQ(Open().Paths(), left);
    }
  }

  // A file that has never had values keeps the group.
  const FileBytes b = kBigEndian;
  Put(b.Segment({b.Entry("/'g'"), b.Entry("/'g'/'none'"), b.Entry("/'h'")}));
  ASSERT_EQ(Delete("g", {}, kFromStart, UINT32_MAX, false), vuxOk);
  EXPECT_EQ(Open().Paths(), (Paths{"/'g'", "/'h'"}));
}

TEST_F(DataDeletion, FindsAGroupThatOnlyItsChannelsImply) {
  {
    // The inner scope closes the file before Delete rewrites it.
    TestFile file(path, vuxOpenModeReplace);
    file.Append<int32_t>("/'g'/'a'", {1, 2, 3});
    file.Append<int32_t>("/'g'/'b'", {4});
    file.Obj("/'h'");
    file.Flush();
  }
  const Paths before = Open().Paths();
  ASSERT_EQ(Delete("g", {"a"}, kFromStart, 1), vuxOk);
  ASSERT_EQ(Delete("g", {}, kFromEnd, 1), vuxOk);
  // Channel a loses 1 to the first call and 3 to the second; b has a single value and loses it to
  // the second.
  EXPECT_THAT(Open().Read<int32_t>("/'g'/'a'"), ElementsAre(2));
  EXPECT_THAT(Open().Read<int32_t>("/'g'/'b'"), IsEmpty());
  // The rewrite has not made an object of the group.
  EXPECT_EQ(Open().Paths(), before);

  ExpectRefused(vuxErrObjectNotFound, [&] { return Delete("k", {}, kFromStart, 1); });
}

TEST_F(DataDeletion, AnEmptiedChannelKeepsItsTypeAndTakesAppends) {
  PutTwoGroups();
  // Four is exactly the length of it's and more than the two strings of text, so both end up
  // empty.
  ASSERT_EQ(Delete("g", {}, kFromEnd, 4), vuxOk);
  TestFile file(path);
  EXPECT_THAT(file.Read<std::string>("/'g'/'text'"), IsEmpty());
  // The emptied channel is still one of 32-bit integers, so doubles are turned away.
  EXPECT_EQ(CodeOf([&] { file.Append<double>("/'g'/'it''s'", {5}); }), vuxErrTypeMismatch);
  file.Append<int32_t>("/'g'/'it''s'", {5});
  file.Flush();
  EXPECT_THAT(file.Read<int32_t>("/'g'/'it''s'"), ElementsAre(5));
  ExpectSameAsFreshOpen(file);
}

TEST_F(DataDeletion, CorrectsWaveformProperties) {
  // Each case deletes three of ten values. With dimension t, the sample count drops from 10 to 7,
  // and a cut at the start moves the start by 3 * 0.25 = 0.75. With f, the sample count stays and
  // the start moves by 3 / 0.5 = 6; an increment of 0 moves nothing instead of dividing by zero. A
  // cut at the end leaves the start alone.
  const struct {
    const char* dimension;
    double increment;
    int32_t samples;
    uint32_t fromEnd;
    int32_t newSamples;
    double delay;
  } cases[] = {
      {"t", 0.25, 10, kFromStart, 7, 0.75},
      {"f", 0.5, 5, kFromStart, 5, 6},
      {"f", 0, -1, kFromStart, -1, 0},
      {"t", 0.25, 10, kFromEnd, 7, 0},
  };
  const std::string c = "/'g'/'c'";
  for (const auto& [dimension, increment, samples, fromEnd, newSamples, delay] : cases) {
    vuxTime start{};
    start.seconds = 100;
    // The fraction counts units of 2^-64 seconds, so 2^63 is half a second and the stamp stands
    // for 100.5.
    start.fraction = uint64_t{1} << 63;
    TestFile file(path, vuxOpenModeReplace);
    file.Obj("/'g'");
    file.Append(c, Ramp<double>(10));
    file.SetProp(c, "QY_ExpXDimension", dimension);
    file.SetProp(c, "wf_increment", increment);
    file.SetProp(c, "wf_samples", samples);
    file.SetProp(c, "wf_start_offset", 2.0);
    file.SetProp(c, "QY_ExpTimeStamp", start);
    file.Flush();
    file.Close();

    ASSERT_EQ(Delete("g", {}, fromEnd, 3), vuxOk);
    EXPECT_EQ(Open().Prop<int32_t>(c, "wf_samples"), newSamples);
    EXPECT_EQ(Open().Prop<double>(c, "wf_start_offset"), 2.0 + delay);
    const auto stamp = Open().Prop<vuxTime>(c, "QY_ExpTimeStamp");
    // The numbers are multiples of a quarter and small, so a double holds them exactly and plain
    // equality works.
    EXPECT_EQ(static_cast<double>(stamp.seconds) + static_cast<double>(stamp.fraction) * 0x1p-64,
              100.5 + delay);
  }
}

TEST_F(DataDeletion, RefusesABadSelection) {
  PutTwoGroups();
  ExpectRefused(vuxErrBadArgument, [&] { return Delete(nullptr, {}, kFromStart, 1); });
  // An empty group name is refused even with nothing to delete, whereas a count of 0 for a missing
  // group, further down, succeeds: arguments are checked before the count, and the group is looked
  // up after it.
  ExpectRefused(vuxErrBadArgument, [&] { return Delete("", {}, kFromStart, 0); });
  ExpectRefused(vuxErrBadArgument, [&] { return Delete("g", {}, 2, 1); });
  ExpectRefused(vuxErrBadArgument, [&] { return Delete("g", {nullptr}, kFromStart, 1); });
  ExpectRefused(vuxErrObjectNotFound, [&] { return Delete("G", {}, kFromStart, 1); });
  // One unknown channel refuses the whole call, so text keeps its values. A channel c does exist,
  // but in the other group.
  ExpectRefused(vuxErrObjectNotFound, [&] { return Delete("g", {"text", "c"}, kFromStart, 1); });
  ExpectRefused(vuxErrObjectNotFound, [&] { return Delete("g", {""}, kFromStart, 1, false); });
  ExpectRefused(vuxOk, [&] { return Delete("missing", {}, kFromStart, 0); });

  // Both forms want their paths first, even for nothing to delete.
  for (const auto dataDelete : {VuxFileDataDeleteU_NT, VuxFileDataDeleteA_NT}) {
    for (const uint64_t count : {uint64_t{0}, uint64_t{1}}) {
      for (const bool isSourceMissing : {false, true}) {
        const char* const source = isSourceMissing ? nullptr : path.c_str();
        const char* const temp = isSourceMissing ? tempPath.c_str() : nullptr;
        ExpectRefused(vuxErrBadPath, [&] {
          // The null group would be a bad argument by itself, so getting the path error shows
          // which check comes first.
          return dataDelete(source, temp, nullptr, nullptr, 0, kFromStart, count, true, 0, 0, 0, 0);
        });
      }
    }
  }
}

TEST_F(DataDeletion, AnAFormConvertsEveryTextBeforeItChecksOne) {
  PutTwoGroups();
  const std::string& source = path;
  const std::string& temp = tempPath;
  const std::string bad = "\xFF";  // no character of the local code page
  const char* const badName = bad.c_str();
  // Each case pairs one unconvertible text with something that would otherwise decide the result:
  // an empty group name, which is a bad argument, or a count of 0, which succeeds early.
  const struct {
    std::string source, temp, group;
    const char* const* channels;
    uint64_t count;
  } cases[] = {
      {bad, temp, "g", nullptr, 0},    {source, bad, "g", nullptr, 0},
      {bad, temp, "", nullptr, 1},     {source, bad, "", nullptr, 1},
      {source, temp, "", &badName, 1}, {source, temp, "g", &badName, 0},
      {source, temp, bad, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.source + " " + c.temp + " " + c.group));
    ExpectRefused(vuxErrInternal, [&] {
      return VuxFileDataDeleteA_NT(c.source.c_str(), c.temp.c_str(), c.group.c_str(), c.channels,
                                   c.channels != nullptr ? 1 : 0, kFromStart, c.count, true, 0, 0,
                                   0, 0);
    });
  }

  const char* const channel = "it's";
  ASSERT_EQ(VuxFileDataDeleteA_NT(source.c_str(), temp.c_str(), "g", &channel, 1, kFromEnd, 1, true,
                                  0, 0, 0, 0),
            vuxOk);
  EXPECT_THAT(Open().Read<int32_t>("/'g'/'it''s'"), ElementsAre(1, 2, 3));
  EXPECT_THAT(Open().Read<std::string>("/'g'/'text'"), ElementsAre("ab", "cd"));
}

}  // namespace
}  // namespace vuxo::test
