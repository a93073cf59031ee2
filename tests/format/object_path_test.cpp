/*
 * Checks how group and channel names are packed into one object path and read back, and how rename
 * properties turn one path into another. The path tests run the library both ways, building a path
 * from names and taking the names out again, then feed it incomplete and malformed text. The
 * rename tests put properties into a list, hand it to TakeRename, and look both at the rename that
 * comes back and at what is left in the list.
 */
#include "source/format/object_path.h"

#include <gtest/gtest.h>

#include "source/format/rename.h"
#include "tests/support/error_code.h"

namespace vuxo::test {
namespace {

TEST(ObjectPath, NamesSurviveThePath) {
  // In a path each name stands in quotes, and a quote within the name is doubled: q' becomes 'q'''
  // and a lone quote becomes ''''. The slash in a'/'b therefore separates nothing, because the
  // quotes around it are pairs.
  const struct {
    const char *group, *channel, *path;
    vuxObjKind kind;
  } cases[] = {{"", "", "/", vuxObjKindFile},
               {"a'b", "", "/'a''b'", vuxObjKindGroup},
               {"q'", "'", "/'q'''/''''", vuxObjKindChannel},
               {"a'/'b", "x/y", "/'a''/''b'/'x/y'", vuxObjKindChannel}};
  for (const auto& c : cases) {
    EXPECT_EQ(CreateObjPath(c.group, c.channel), c.path);
    EXPECT_EQ(GetGroupNameFromObjPath(c.path), c.group);
    EXPECT_EQ(GetChannelNameFromObjPath(c.path), c.channel);
    EXPECT_EQ(GetObjPathLevel(c.path), c.kind);
    EXPECT_FALSE(IsSubObjPath(c.path));
  }
  // A channel cannot stand without its group, so there is no path to build.
  EXPECT_EQ(CodeOf([] { CreateObjPath("", "c"); }), vuxErrBadArgument);
}

TEST(ObjectPath, OddAndMalformedPaths) {
  // A missing closing quote at the very end is tolerated, while stray text after a name, as in the
  // loop below, is an error.
  EXPECT_EQ(GetGroupNameFromObjPath("/'g"), "g");
  EXPECT_EQ(GetGroupNameFromObjPath(""), "");
  // An empty quoted name counts as absent, so this path stays at group level; the same holds for
  // the third part below.
  EXPECT_EQ(GetObjPathLevel("/'g'/''"), vuxObjKindGroup);
  EXPECT_TRUE(IsSubObjPath("/'g'/'c'/'s'"));
  EXPECT_FALSE(IsSubObjPath("/'g'/'c'/''"));
  for (const char* path : {"x", "/'g'x", "/'g'/'c'x"}) {
    EXPECT_EQ(CodeOf([&] { GetChannelNameFromObjPath(path); }), vuxErrBadObject) << path;
  }
}

TEST(ObjectPath, GroupsAreComparedAndReplacedWhole) {
  EXPECT_EQ(GetGroupPath("/'a''b'/'c'"), "/'a''b'");
  EXPECT_EQ(BuildChannelPath("/'g'/'c'", "d"), "/'g'/'d'");
  EXPECT_EQ(ReplaceGroupInChannelPath("/'g'/'c'", "h"), "/'h'/'c'");
  EXPECT_EQ(ReplaceGroupInChannelPath("/'g'", "h"), "/'h'");
  for (const char* path : {"/'a'", "/'a'/'c'"}) EXPECT_TRUE(IsInGroup(path, "/'a'")) << path;
  // The second and third of these begin with the text of /'a' or nearly so, which is why a plain
  // prefix comparison would not do: in /'a''b' the quote after a is half of a pair.
  for (const char* path : {"/", "/'ab'", "/'a''b'", "/'a''/b'"}) {
    EXPECT_FALSE(IsInGroup(path, "/'a'")) << path;
  }
}

TEST(Rename, FollowsThePropertiesThatSuitTheObject) {
  const struct {
    std::string path, group, channel, newPath;
  } cases[] = {{"/'g'/'c'", "", "d", "/'g'/'d'"},
               {"/'g'/'c'", "h", "", "/'h'/'c'"},
               {"/'g'/'c'", "h'", std::string("d\0x", 3), "/'h'''/'d'"},
               {"/'g'/'c'", "g", "c", "none"},
               {"/'g'/'c'", "", "", "none"},
               {"/'g'", "h", "d", "/'h'"},
               {"/'g'", "", "d", "none"},
               {"/", "h", "d", "none"}};
  // An empty name, or the name the object already has, asks for nothing. A channel name is ignored
  // for a group, and the root cannot be renamed at all. A new name ends at its first zero byte, so
  // the three bytes in the third case give d.
  for (const auto& c : cases) {
    vuxPropList props;
    props.Append(vuxCreateStringProp(kPropUpdateGroupName, c.group));
    props.Append(vuxCreateStringProp(kPropUpdateChannelName, c.channel));
    const auto rename = TakeRename(c.path, props);
    EXPECT_EQ(rename ? rename->newPath : "none", c.newPath);
    // Both properties are taken out of the list even when no rename results.
    EXPECT_TRUE(props.empty());
    if (!rename) continue;
    EXPECT_EQ(rename->oldPath, c.path);
    EXPECT_EQ(rename->kind, GetObjPathLevel(c.path));
  }
}

TEST(Rename, TheLastOfManyCountsAndOtherPropertiesStay) {
  constexpr uint32_t kCount = 10000;
  vuxPropList props;
  for (uint32_t i = 0; i < kCount; ++i) {
    props.Append(vuxCreateStringProp(kPropUpdateGroupName, std::to_string(i)));
    props.Append(vuxCreateProp(std::to_string(i), vuxTypeU32, &i));
  }
  // This one has the right name but is no string, so it neither replaces the name 9999 nor leaves
  // the list.
  props.Append(vuxCreateProp(kPropUpdateGroupName, vuxTypeU32, &kCount));

  EXPECT_EQ(TakeRename("/'g'", props).value().newPath, "/'9999'");
  EXPECT_EQ(props.size(), kCount + 1);
  // Taking out the string properties closes the gaps and keeps the order: the property named 1234
  // stood at 2469 and ends at 1234.
  EXPECT_EQ(props.FindPosition("1234"), 1234u);
  EXPECT_EQ(props.FindPosition(kPropUpdateGroupName), kCount);
}

}  // namespace
}  // namespace vuxo::test
