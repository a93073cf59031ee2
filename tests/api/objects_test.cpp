// Objects and their properties, in a buffer and in the open file.
#include "tests/api/api_test.h"

namespace vuxo::test {
namespace {

using Objects = ApiTest;

// The result starts at 0, which is itself a valid property id, so the vuxNoId that tests expect
// for an unknown name has to be written by the call.
uint32_t PropId(const char* name, uint32_t handle, uint32_t id) {
  uint32_t propId = 0;
  VuxPropGetIdByNameU(name, &propId, handle, id);
  return propId;
}

TEST_F(Objects, AreCreatedOnceAndKeepTheirKind) {
  TestFile file(path);
  const uint32_t h = file.handle();
  uint32_t id = vuxNoId, again = vuxNoId;
  VuxObjCreateExU(kChannel, vuxObjKindGroup, h, &id);
  EXPECT_EQ(VuxObjCreateU_NT(kChannel, h, &again), vuxErrPathExists);
  // Create-or-get finds the existing object and ignores the kind passed here. The object stays the
  // group it was created as, although its path has the form of a channel.
  VuxObjCreateOrGetExA(kChannel, vuxObjKindChannel, h, &again);
  EXPECT_EQ(again, id);
  EXPECT_EQ(ValueFrom(VuxObjGetType, h, id), vuxObjKindGroup);

  EXPECT_EQ(ValueFrom(VuxObjGetType, h, file.Obj("/")), vuxObjKindFile);
  EXPECT_EQ(ValueFrom(VuxObjGetType, h, file.Obj(kGroup)), vuxObjKindGroup);
  EXPECT_EQ(ValueFrom(VuxObjGetType, h, file.Obj(kOther)), vuxObjKindChannel);
  EXPECT_EQ(VuxObjHasPathUpdate_NT(h, 4), vuxErrBadObject);
}

TEST_F(Objects, TheFileKnowsThemByPathOnceTheyAreWritten) {
  TestFile file(path);
  // A second handle on the same file. It sees only what has been written, so the property staged
  // through the first handle stays hidden from it until the flush.
  const TestFile other(path);
  const uint32_t h = other.handle();
  uint32_t fileObjId = 0, propId = 0;
  file.SetProp(kChannel, "unit", "V");
  EXPECT_EQ(ValueFrom(VuxFileGetObjCnt, h), 1u);
  // fileObjId starts at 0, so the vuxNoId below shows that the lookup reported a miss and did not
  // simply leave the variable alone.
  VuxFileGetObjIdFromPathU(kChannel, h, &fileObjId);
  EXPECT_EQ(fileObjId, vuxNoId);

  file.Flush();
  VuxFileGetObjIdFromPathU(kChannel, h, &fileObjId);
  EXPECT_EQ(TextFrom(VuxFileGetObjPathU, h, fileObjId), kChannel);
  VuxFilePropGetIdByNameU("unit", &propId, h, fileObjId);
  // The id is 1 and not 0, because the object's name takes the first place among its properties.
  EXPECT_EQ(propId, 1u);
  EXPECT_EQ(VuxFilePropGetIdByNameU_NT("unit", &propId, h, 9), vuxErrBadObject);
  EXPECT_FALSE(ValueFrom(VuxIsFileAdv, h));
}

TEST_F(Objects, ThoseBelowAChannelAreSkipped) {
  const FileBytes b = kLittleEndian;
  // The middle entry lies one level below kChannel. Everything above it, and the file as a whole,
  // therefore counts as having skipped objects, while kOther does not.
  WriteWholeFile(path, b.Segment({b.Entry(kChannel), b.Entry("/'g'/'c'/'s'"), b.Entry(kOther)}));
  TestFile file(path);
  const std::pair<const char*, bool> cases[] = {
      {nullptr, true}, {"/", true}, {kGroup, true}, {kChannel, true}, {kOther, false}};
  for (const auto& [objPath, expected] : cases) {
    // Starting from the opposite of the expected answer makes a call that writes nothing fail the
    // comparison.
    bool skipped = !expected;
    VuxFileIsSubObjSkippedA(objPath, &skipped, file.handle());
    EXPECT_EQ(skipped, expected);
  }
  // With no place for an answer the call succeeds even for a handle that was never issued.
  EXPECT_EQ(VuxFileIsSubObjSkippedU_NT("/", nullptr, kNeverIssued), vuxOk);
  // Such a channel cannot be taken up for writing either.
  EXPECT_EQ(CodeOf([&] { file.Obj(kChannel); }), vuxErrHasSubObjects);
}

TEST_F(Objects, InVersion4713TheFirstPropertyIsTheName) {
  TestFile file(path);
  const uint32_t h = file.handle(), id = file.Obj(kChannel);
  file.SetProp(kChannel, "gain", 2);
  // Setting a property again replaces both its value and its type under the same id: the integer 2
  // becomes the double 2.5, and the count stays at 2, the name and "gain".
  file.SetProp(kChannel, "gain", 2.5);
  EXPECT_EQ(ValueFrom(VuxObjGetPropCnt, h, id), 2u);
  EXPECT_EQ(PropInfo(h, id, 0).first, "name");
  EXPECT_EQ(ReadProp<std::string>(h, id, 0), "c");
  EXPECT_EQ(ReadProp<double>(h, id, 1), 2.5);
  EXPECT_EQ(CodeOf([&] { PropInfo(h, id, 2); }), vuxErrBadProperty);
  EXPECT_THAT((std::vector{PropId("name", h, id), PropId("gain", h, id), PropId("?", h, id)}),
              ElementsAre(0, 1, vuxNoId));

  // The name has to be a string. The refused integer leaves the path as it was, which the next
  // line checks before a real rename.
  EXPECT_EQ(CodeOf([&] { file.SetProp(kChannel, "name", 3); }), vuxErrNotStringProperty);
  EXPECT_EQ(VuxObjHasPathUpdate_NT(h, id), vuxNo);
  // Setting the name renames the object in the buffer: the last part of the path goes from "c" to
  // "d", which makes it kOther. The id stays the same, and both object and buffer report the
  // change of path.
  file.SetProp(kChannel, "name", "d");
  EXPECT_EQ(TextFrom(VuxFileBufGetObjPathU, h, id), kOther);
  EXPECT_EQ(VuxObjHasPathUpdate_NT(h, id), vuxYes);
  EXPECT_TRUE(VuxFileBufHasPathUpdate(h));
}

TEST_F(Objects, InVersion4712TheNameIsAPropertyLikeAnyOther) {
  TestFile file(path, vuxOpenModeReplace, 0, vuxVersion4712);
  const uint32_t h = file.handle(), id = file.Obj(kChannel);
  EXPECT_EQ(ValueFrom(VuxObjGetPropCnt, h, id), 0u);
  EXPECT_EQ(PropId("name", h, id), vuxNoId);
  // No name is built in here, so "name" accepts an integer and gets id 0, the place that the
  // built-in name takes in version 4713.
  file.SetProp(kChannel, "name", 3);
  EXPECT_EQ(ReadProp<int32_t>(h, id, 0), 3);
}

TEST_F(Objects, PropertiesOfEveryTypeComeBackAndNoMoreIsWritten) {
  const vuxDataType types[] = {vuxTypeI8,        vuxTypeI16,       vuxTypeI32,  vuxTypeI64,
                               vuxTypeU8,        vuxTypeU16,       vuxTypeU32,  vuxTypeU64,
                               vuxTypeFloat,     vuxTypeDouble,    vuxTypeBool, vuxTypeTime,
                               vuxTypeComplex64, vuxTypeComplex128};
  // Sixteen bytes, enough for the largest type in the list; each type uses as many from the front
  // as it needs. The first byte is 1, so that the boolean gets a proper value.
  const std::string bytes = "\1BCDEFGHIJKLMNOP";
  TestFile file(path);
  for (const vuxDataType type : types) {
    VuxPropSetA(std::to_string(type).c_str(), type, bytes.data(), file.handle(), file.Obj(kGroup));
  }
  // A null value is accepted for a string and comes back as an empty one.
  VuxPropSetU("empty", vuxTypeString, nullptr, file.handle(), file.Obj(kGroup));
  // This one property does not come back as set: after writing and reopening it reads "scaled".
  file.SetProp(kGroup, "QY_Scaling_Status", "unscaled");
  file.Flush();
  file.Close();

  TestFile again(path);
  EXPECT_EQ(again.Prop<std::string>(kGroup, "empty"), "");
  EXPECT_EQ(again.Prop<std::string>(kGroup, "QY_Scaling_Status"), "scaled");
  const uint32_t h = again.handle(), id = again.Load(kGroup);
  for (const vuxDataType type : types) {
    // The buffer is longer than any of the values, so a byte written too many would replace a dot.
    // A four-byte type has to give the first four bytes followed by 16 dots.
    std::string value(20, '.');
    VuxPropGetA(value.data(), h, id, PropId(std::to_string(type).c_str(), h, id));
    EXPECT_EQ(value, bytes.substr(0, SizeOf(type)) + std::string(20 - SizeOf(type), '.'));
  }
}

TEST_F(Objects, APropertyThatCannotBeWrittenIsRefusedWhenSet) {
  TestFile file(path);
  const uint32_t h = file.handle(), id = file.Obj(kChannel);
  const double value = 1;
  const vuxDataType unknown = 14;
  // Each type is tried with a value and with null. The code is the same both times, so the type is
  // checked before the value.
  for (const vuxDataType type : {0u, unknown, 25u, 26u, 79u, vuxTypePelkoRaw}) {
    EXPECT_EQ(VuxPropSetU_NT("p", type, &value, h, id), vuxErrUnknownType);
    EXPECT_EQ(VuxPropSetU_NT("p", type, nullptr, h, id), vuxErrUnknownType) << "before the value";
  }
  EXPECT_EQ(VuxPropSetU_NT("p", vuxTypeExtended, &value, h, id), vuxErrTypeNotStorable);
  EXPECT_EQ(VuxPropSetA_NT(nullptr, vuxTypeDouble, &value, h, id), vuxErrBadProperty);
  // Texts are converted first.
  EXPECT_EQ(VuxPropSetA_NT("\xFF", unknown, &value, h, id), vuxErrInternal);
  // A null name alone gives vuxErrBadProperty, as above, but the text that cannot be converted is
  // reported ahead of it.
  EXPECT_EQ(VuxPropSetA_NT(nullptr, vuxTypeString, "\xFF", h, id), vuxErrInternal);
  // The refused calls left nothing behind in the buffer that would make a flush fail.
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushPending, h), vuxOk);
}

// The code page of a host is UTF-8 as far as 16 bits reach.
TEST_F(Objects, OnlyTheAFormsConvertText) {
  // A four-byte UTF-8 sequence, so its code point lies above 0xFFFF. It is valid text for the U
  // forms but cannot pass through the conversion of the A forms.
  const std::string beyond16Bits = "\xF0\x9F\x98\x80";
  TestFile file(path);
  const uint32_t h = file.handle();
  uint32_t id = vuxNoId;
  EXPECT_EQ(VuxObjCreateA_NT("/'\xFF'", h, &id), vuxErrInternal);
  VuxObjCreateA("/'g'/'µ'", h, &id);
  EXPECT_EQ(file.Obj("/'g'/'µ'"), id);

  // The U form stores the bytes as they are. The property gets id 1 after the name, and only
  // reading it through the A form fails.
  VuxPropSetU("p", vuxTypeString, beyond16Bits.c_str(), h, id);
  EXPECT_EQ(TextFrom(VuxPropGetU, h, id, 1u), beyond16Bits);
  char* text = nullptr;
  EXPECT_EQ(VuxPropGetA_NT(&text, h, id, 1), vuxErrInternal);

  // One string that cannot be converted keeps all of them from being staged, or handed out.
  const char* const texts[] = {"µ", "\xFF"};
  EXPECT_EQ(VuxObjRawSetStringA_NT(vuxTypeString, 2, texts, nullptr, h, id), vuxErrInternal);
  // The same two texts go in through the U form. Reading back exactly two at the end shows that
  // the refused call above had not staged even the first, which could be converted.
  VuxObjRawSetStringU(vuxTypeString, 2, texts, nullptr, h, id);
  char** values = nullptr;
  uint32_t count = 9;
  EXPECT_EQ(VuxObjRawGetStringA_NT(&values, nullptr, 0, &count, h, id, false), vuxErrInternal);
  EXPECT_EQ(values, nullptr);
  VuxObjRawGetStringU(&values, nullptr, 0, &count, h, id, false);
  EXPECT_THAT(TakeTexts(values, nullptr, count), ElementsAre("µ", "\xFF"));
}

}  // namespace
}  // namespace vuxo::test
