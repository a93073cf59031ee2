// Which objects a read brings into a buffer, and what can then be asked about them.
#include "tests/api/api_test.h"

namespace vuxo::test {
namespace {

using Paths = std::vector<std::string>;

const std::string kA = "/'a'", kAX = "/'a'/'x'", kAY = "/'a'/'y'";
const std::string kB = "/'a''b'", kBX = "/'a''b'/'x'";  // its path begins like that of the first

// The constructor puts six objects into the file, and the expected lists below name them in the
// order in which it creates them. Its flush leaves nothing staged, so the tests can read straight
// away.
class Selection : public ApiTest {
 protected:
  Selection() {
    for (const std::string& objPath : {std::string("/"), kA, kAX, kAY, kB, kBX}) file.Obj(objPath);
    file.SetProp(kAX, "unit", "V");
    file.SetProp(kAX, "gain", 2);
    file.Append<int32_t>(kAX, {1, 2});
    file.Append<int32_t>(kAY, {3});
    file.Append<int32_t>(kBX, {4, 5});
    file.Flush();
  }

  // The objects that a read activates in an empty buffer.
  Paths Read(uint32_t readFlags = 0, decltype(VuxFileBufRead)* read = VuxFileBufRead) {
    // Without this clear, objects from an earlier read would still be active and would be counted
    // with the new ones.
    VuxFileBufClear(h);
    read(readFlags, &status, h);
    EXPECT_EQ(ValueFrom(VuxFileBufGetObjCnt, h), file.ActivePaths().size());
    return file.ActivePaths();
  }

  Paths Names(decltype(VuxFileBufListGroupNamesU)* list) const {
    char** names = nullptr;
    uint32_t count = 0;
    list(&names, &count, h);
    return TakeTexts(names, nullptr, count);
  }

  // Members are initialised in the order of their declaration, so file has to stand before h,
  // which asks it for its handle.
  TestFile file{path};
  const uint32_t h = file.handle();
  uint32_t status = 0;
};

// The prefix "/'a'/" ends in a slash, so it lets through neither the group kA itself nor the paths
// below kB. Names are compared without the quoting of a path: the group whose path is "/'a''b'" is
// found as "a'b". An empty prefix matches nothing, whereas kind 7 restricts nothing and its
// pattern is ignored.
TEST_F(Selection, EachKindOfFilterLetsItsObjectsThrough) {
  const struct {
    uint32_t kind;
    const char* pattern;
    Paths expected;
  } cases[] = {
      {vuxFilterExactPath, "/'a'/'y'", {kAY}},
      {vuxFilterPathPrefix, "/'a'/", {kAX, kAY}},
      {vuxFilterPathPrefix, "", {}},
      {vuxFilterGroupName, "a", {kA, kAX, kAY}},
      {vuxFilterGroupName, "a'b", {kB, kBX}},
      {vuxFilterChannelName, "x", {kAX, kBX}},
      {vuxFilterChannelsOfGroup, "a", {kAX, kAY}},
      {vuxFilterAllGroups, nullptr, {kA, kB}},
      {vuxFilterPathWithProps, "/'a'/'y'", {"/", kA, kAX, kAY, kB, kBX}},
      {7, "ignored", {"/", kA, kAX, kAY, kB, kBX}},
  };
  for (const auto& c : cases) {
    // Each case starts without the filter of the case before, which would otherwise still apply.
    VuxFileBufFilterClear(h);
    VuxFileBufFilterAddA(c.pattern, c.kind, h);
    EXPECT_EQ(Read(), c.expected) << c.kind;
    EXPECT_EQ(Read(0, VuxFileBufReadEx), c.expected) << c.kind;
  }
  // The filter of the last case is still set here, but it holds nothing back, so the flags alone
  // narrow these reads. With both flags, the one object is the first channel, kAX, and not the
  // root.
  EXPECT_THAT(Read(vuxReadChannelsOnly), ElementsAre(kAX, kAY, kBX));
  EXPECT_THAT(Read(vuxReadChannelsOnly | vuxReadOneObject), ElementsAre(kAX));
}

TEST_F(Selection, APropertyFilterBringsOnlyTheNamedProperties) {
  const char* const names[] = {"gain", "unit"};
  VuxFileBufPropFilterAddU(kAX.c_str(), names, 1, h);
  EXPECT_THAT(Read(0, VuxFileBufReadEx), ElementsAre(kAX));
  const auto id = static_cast<uint32_t>(ValueFrom(VuxFileBufGetFirstObjId, h));
  EXPECT_EQ(ValueFrom(VuxObjGetPropCnt, h, id), 2u);
  EXPECT_EQ(PropInfo(h, id, 1).first, "gain");
}

// The file holds no property of kAX besides those that come with its scale and its data. The
// filter names one property, yet the count must equal that of an unfiltered load, so the scale's
// properties have to come along.
TEST_F(Selection, AFilterForTheDataTypeBringsTheScalesThatDecideIt) {
  const std::string scaledPath = dir / "scaled.vuxo";
  {
    TestFile writer(scaledPath);
    int32_t scale = 0;
    VuxScaleCreateLinear(vuxScaleInputRaw, writer.handle(), writer.Obj(kAX), &scale, 2.0, 1.0);
    writer.Append<int16_t>(kAX, {3});
    writer.Flush();
  }
  TestFile reader(scaledPath, vuxOpenModeRead);
  const char* const name = "QY_DataType";
  VuxFileBufPropFilterAddU(kAX.c_str(), &name, 1, reader.handle());
  VuxFileBufReadEx(0, &status, reader.handle());
  const auto id = static_cast<uint32_t>(ValueFrom(VuxFileBufGetFirstObjId, reader.handle()));
  const uint32_t broughtCnt = ValueFrom(VuxObjGetPropCnt, reader.handle(), id);

  // The filter has to go before the comparison, or the load would be narrowed as well. The
  // filtered count was taken earlier because the load may add properties to the same object.
  VuxFileBufFilterClear(reader.handle());
  EXPECT_EQ(broughtCnt, ValueFrom(VuxObjGetPropCnt, reader.handle(), reader.Load(kAX)));
}

TEST_F(Selection, AnIteratorBringsOneGroupAtATime) {
  char* text = nullptr;
  EXPECT_EQ(VuxFileBufIteratorGroupPathGetU_NT(&text, h), vuxErrNoGroupIterator);
  EXPECT_EQ(VuxFileBufIteratorSetU_NT(vuxIteratorByGroup, "/'?'", h), vuxErrObjectNotFound);
  VuxFileBufIteratorSet(vuxIteratorByGroup, nullptr, h);
  EXPECT_EQ(TextFrom(VuxFileBufIteratorGroupPathGet, h), kA);
  EXPECT_THAT(Read(), ElementsAre(kAX, kAY));
  EXPECT_EQ(status, 0u);

  // An inactive iterator stays where it is, so the next read brings kA's group a second time, now
  // with its parents. Once it is active again, the read moves on to kB, the last group, and the
  // read after that finds the end.
  VuxFileBufIteratorGroupSetActiveStatus(false, h);
  VuxSetAPIFlags(vuxAPIFlagIterateWithParents);
  EXPECT_THAT(Read(), ElementsAre("/", kA, kAX, kAY));
  VuxFileBufIteratorGroupSetActiveStatus(true, h);
  EXPECT_THAT(Read(), ElementsAre("/", kB, kBX));
  EXPECT_EQ(status, vuxReadStatusLastGroup);
  EXPECT_EQ(VuxFileBufRead_NT(0, &status, h), vuxErrEndOfData);
  EXPECT_EQ(VuxFileBufIteratorGroupPathGetU_NT(&text, h), vuxErrEndOfData);

  VuxFileBufIteratorSetU(vuxIteratorNone, nullptr, h);
  VuxFileBufIteratorSetU(vuxIteratorByGroup, kB.c_str(), h);
  EXPECT_EQ(TextFrom(VuxFileBufIteratorGroupPathGetU, h), kB);
}

TEST_F(Selection, SettingTheIteratorAgainStartsItAtTheFirstOrTheNamedGroup) {
  const struct {
    const char* groupPath;
    std::string first;
    Paths expected;
  } cases[] = {{nullptr, kA, {kAX, kAY}}, {kA.c_str(), kA, {kAX, kAY}}, {kB.c_str(), kB, {kBX}}};
  for (const auto& c : cases) {
    // Neither where the parked iterator was left nor that it was told to stay may carry over.
    VuxFileBufIteratorSetU(vuxIteratorByGroup, nullptr, h);
    // The first read brings kA's group and the second moves on to kB, so a position that carried
    // over would show as kB in the first two cases.
    Read();
    Read();
    VuxFileBufIteratorGroupSetActiveStatus(false, h);
    VuxFileBufIteratorSetU(vuxIteratorNone, nullptr, h);

    VuxFileBufIteratorSetU(vuxIteratorByGroup, c.groupPath, h);
    char* text = nullptr;
    ASSERT_EQ(VuxFileBufIteratorGroupPathGetU_NT(&text, h), vuxOk) << c.first;
    EXPECT_EQ(TakeText(text), c.first);
    // The second read above left kBX active, and it would appear in the list of the first two
    // cases.
    VuxFileBufClear(h);
    ASSERT_EQ(VuxFileBufRead_NT(0, &status, h), vuxOk) << c.first;
    EXPECT_EQ(file.ActivePaths(), c.expected) << c.first;
    VuxFileBufIteratorSetU(vuxIteratorNone, nullptr, h);
  }
}

TEST_F(Selection, NameListsHoldEachNameOnce) {
  EXPECT_THAT(Names(VuxFileBufListGroupNamesU), IsEmpty());
  Read(vuxReadChannelsOnly);
  EXPECT_THAT(Names(VuxFileBufListGroupNamesU), ElementsAre("", "a", "a'b"));
  EXPECT_THAT(Names(VuxFileBufListChannelNamesA), ElementsAre("x", "y"));

  // A channel that is held back stays behind when the ids below its own are released.
  VuxObjRawMinBufSizeSet(9, h, file.Obj(kAY));
  file.Append<int32_t>(kAY, {6});
  VuxFileBufClear(h);
  EXPECT_THAT(Names(VuxFileBufListChannelNamesU), ElementsAre("y"));
}

// The call asks each channel for one value at index 1. kAX gives 2 and kBX gives 5, but kAY has a
// single value and leaves its zero untouched. If kAY did not use up its pointer, the 5 would land
// in values[1].
TEST_F(Selection, AChannelWithoutValuesInRangeStillTakesItsPointer) {
  Read(vuxReadChannelsOnly);
  int32_t values[3] = {};
  void* buffers[] = {&values[0], &values[1], &values[2]};
  VuxFileBufReadMulti(buffers, 1, 1, h);
  EXPECT_THAT(values, ElementsAre(2, 0, 5));
}

// The second flush puts more values of kBX into the file, apart from its first ones, while kAX
// still lies in one piece. The answer therefore has to change with the filter.
TEST_F(Selection, FragmentationIsThatOfTheSelectedObjects) {
  EXPECT_EQ(VuxFileIsFragmented_NT(h), vuxNo);
  VuxFileBufClear(h);
  file.Append<int32_t>(kBX, {6});
  file.Flush();
  for (const std::string& objPath : {kAX, kBX}) {
    VuxFileBufClear(h);
    VuxFileBufFilterClear(h);
    VuxFileBufFilterAddU(objPath.c_str(), vuxFilterExactPath, h);
    EXPECT_EQ(VuxFileIsFragmented(h), objPath == kBX ? 1u : 0u);
  }

  // A channel held back by a clear stays in the buffer, but inactive.
  VuxObjRawMinBufSizeSet(9, h, file.Obj(kBX));
  file.Append<int32_t>(kBX, {7});
  VuxFileBufClear(h);
  VuxFileBufFilterClear(h);
  VuxFileBufFilterAddU(kAX.c_str(), vuxFilterExactPath, h);
  // The value held back keeps a transaction pending, and with the flags as they were the question
  // would be refused for that reason.
  VuxSetAPIFlags(0);
  EXPECT_EQ(VuxFileIsFragmented(h), 0u);
}

TEST_F(Selection, TheErrorWordBelongsToTheHandle) {
  VuxFileBufErrorSet(-5, h);
  EXPECT_EQ(ValueFrom(VuxFileBufErrorGet, h), -5);
  // The temporary file lives until the end of the full expression, so its handle is still open
  // when the error word is read. It has the same path as h, and still has a word of its own.
  EXPECT_EQ(ValueFrom(VuxFileBufErrorGet, TestFile(path).handle()), 0);
}

}  // namespace
}  // namespace vuxo::test
