// Staging values, reading and counting them, and discarding them.
#include <functional>

#include "tests/api/api_test.h"

namespace vuxo::test {
namespace {

// The channel has 1, 2, 3 in the file.
class Values : public ApiTest {
 protected:
  // The flush leaves the three values in the file and nothing staged, so whatever a test appends
  // afterwards is told apart from them by where it lies.
  Values() {
    file.Append<int32_t>(kChannel, {1, 2, 3});
    file.Flush();
  }

  std::vector<int32_t> Get(uint32_t first, uint32_t count, bool fromFile, bool includeMemory) {
    std::vector<int32_t> values(count);
    // count goes in as the room in the vector and comes back as the number of values delivered.
    // The resize cuts the vector to that number, so nothing delivered gives an empty vector. Obj
    // itself opens a transaction, so a read from the file through this helper needs the refusal of
    // pending reads to be switched off.
    VuxObjRawGetIM(values.data(), first, &count, h, file.Obj(kChannel), fromFile, includeMemory);
    values.resize(count);
    return values;
  }

  // limit is a copy: it carries the upper bound into the call and the count out of it, so callers
  // can pass constants.
  uint64_t Count(uint64_t limit, uint64_t first, bool fromFile) {
    VuxObjRawGetCntIM(&limit, first, fromFile, h, file.Obj(kChannel), 0);
    return limit;
  }

  TestFile file{path};
  const uint32_t h = file.handle();
};

// The file has 1, 2, 3 and the buffer 4, 5. Read from the file with memory included, the indexes
// run on from one to the other, so index 4 is the 5. Read from memory alone, they start again at
// the first staged value: index 1 is the 5, index 2 is the end and gives nothing, and index 3 lies
// beyond the end and is an error.
TEST_F(Values, StagedOnesFollowThoseInTheFile) {
  file.Append<int32_t>(kChannel, {4, 5});
  VuxSetAPIFlags(0);
  EXPECT_THAT(Get(1, 9, true, false), ElementsAre(2, 3));
  EXPECT_THAT(Get(1, 3, true, true), ElementsAre(2, 3, 4));
  EXPECT_THAT(Get(4, 9, true, true), ElementsAre(5));
  EXPECT_THAT(Get(1, 9, false, false), ElementsAre(5));
  EXPECT_THAT(Get(2, 9, false, false), IsEmpty());
  EXPECT_EQ(CodeOf([&] { Get(3, 9, false, false); }), vuxErrBadArgument);

  int32_t last = 0;
  uint32_t count = 1;
  VuxObjRawGetIM64(&last, 4, &count, h, file.Obj(kChannel), true, true);
  EXPECT_EQ(last, 5);

  // From index 1 there are four of the five values, and a limit of 2 cuts that to 2. A start at 6,
  // beyond the end, counts as 0 and is no error here. Of the two staged values, one lies at or
  // after index 1.
  EXPECT_THAT((std::vector{Count(UINT64_MAX, 1, true), Count(2, 1, true), Count(9, 6, true),
                           Count(9, 1, false)}),
              ElementsAre(4, 2, 0, 1));
  const uint32_t id = file.Obj(kChannel);
  EXPECT_EQ(ValueFrom(VuxObjRawGetCntAll, h, id), 5u);
  // The size is that of the three values in the file, at 4 bytes each; the two staged ones are
  // left out, although the count above includes them.
  EXPECT_EQ(ValueFrom(VuxObjRawGetSize, 0, h, id), 12u);
  EXPECT_EQ(ValueFrom(VuxObjGetIdxCntIM, h, id), 1u);
  EXPECT_EQ(ValueFrom(VuxObjGetIdxCnt, h, id), 2u);
}

TEST_F(Values, TheFileIsNotReadWhileChangesArePending) {
  file.Append<int32_t>(kChannel, {4});
  const uint32_t id = file.Obj(kChannel);
  int32_t value = 0;
  void* buffer = &value;
  char** texts = nullptr;
  uint32_t count = 1;
  uint64_t size = 0;
  // The calls run while the array is being filled, one after the other, with the same value
  // staged. The flags are left as they are, since other tests have to set them to 0 before such
  // reads are allowed.
  const int32_t codes[] = {
      VuxObjRawGet64_NT(&value, 0, &count, h, id, true),
      VuxObjRawGetString64U_NT(&texts, nullptr, 0, &count, h, id, true),
      VuxObjRawGetCnt_NT(&count, 0, true, h, id),
      VuxObjRawGetCntAll_NT(&size, h, id),
      VuxObjRawGetSizeAll_NT(&size, h, id),
      VuxFileBufRead_NT(0, &count, h),
      VuxFileBufReadEx_NT(0, &count, h),
      VuxFileBufReadMulti_NT(&buffer, 0, 1, h),
      VuxAdvReadRawData_NT(&buffer, 4, 0, h),
      VuxFileIsFragmented_NT(h),
  };
  EXPECT_THAT(codes, testing::Each(vuxErrTransactionPending));
  EXPECT_THAT(Get(0, 1, false, false), ElementsAre(4));
}

// A refused change has staged nothing, and a flush that leaves nothing staged ends the transaction,
// though the buffer still holds what a read brought in. Until then, the handle could not read.
TEST_F(Values, OnlyWhatIsStagedKeepsATransactionPending) {
  // Load brings the channel in without a change. Obj would open a transaction by itself, as the
  // end of this test shows, and the first check in the loop would fail.
  const uint32_t id = file.Load(kChannel);
  const int16_t number = 1;
  const char* text = "x";
  uint32_t newId = vuxNoId;
  int32_t scale = -1;
  // The refusals are stored as functions so that the loop can look at the transaction after each
  // one. Called directly in a list, they would show only that the last of them left nothing
  // behind.
  const std::pair<int32_t, std::function<int32_t()>> refusals[] = {
      {vuxErrTypeMismatch, [&] { return VuxObjRawSet_NT(vuxTypeI16, &number, 1, h, id); }},
      {vuxErrStringsNotAllowed, [&] { return VuxObjRawSet_NT(vuxTypeString, &number, 1, h, id); }},
      {vuxErrNotStringChannel,
       [&] { return VuxObjRawSetStringU_NT(vuxTypeI32, 1, &text, nullptr, h, id); }},
      {vuxErrBadArgument, [&] { return VuxObjSetIdx_NT(vuxTypeI32, 0, 1, 1ULL << 32, 0, h, id); }},
      {vuxErrNotStringProperty, [&] { return VuxPropSetU_NT("name", vuxTypeI16, &number, h, id); }},
      {vuxErrPathExists, [&] { return VuxObjCreateU_NT(kChannel, h, &newId); }},
      {vuxErrBadObject,
       [&] { return VuxScaleCreateLinear_NT(vuxScaleInputRaw, h, 99, &scale, 1, 0); }},
  };
  for (const auto& [code, refusal] : refusals) {
    EXPECT_EQ(refusal(), code);
    EXPECT_FALSE(VuxFileBufIsTransactionPending(h)) << code;
  }

  file.Obj(kChannel);  // a change, but the file has it already
  EXPECT_TRUE(VuxFileBufIsTransactionPending(h));
  file.Flush();
  EXPECT_FALSE(VuxFileBufIsTransactionPending(h));
  EXPECT_THAT(file.Read<int32_t>(kChannel), ElementsAre(1, 2, 3));
}

// A length is an upper bound, and a zero byte ends the text before it: "abc" with length 2 gives
// "ab", and "d\0e" with length 3 gives "d". A null pointer is accepted with length 0 and gives an
// empty text; with length 1 it is a bad argument, as the last test shows.
TEST_F(Values, StringsEndAtTheirLengthOrAtAZero) {
  const char* const texts[] = {"abc", "d\0e", nullptr};
  const uint32_t lengths[] = {2, 3, 0};
  VuxObjRawSetStringA(vuxTypeString, 3, texts, lengths, h, file.Obj(kOther));
  file.Flush();
  file.Append<std::string>(kOther, {"staged"});
  // "staged" is still in the buffer, so the read below goes from the file on into pending values,
  // which has to be allowed first.
  VuxSetAPIFlags(0);
  EXPECT_THAT(ReadStrings(h, file.Obj(kOther), 0, UINT32_MAX),
              ElementsAre("ab", "d", "", "staged"));
  EXPECT_THAT(ReadStrings(h, file.Obj(kOther), 4, UINT32_MAX), IsEmpty());
  EXPECT_EQ(CodeOf([&] { ReadStrings(h, file.Obj(kChannel), 0, 1); }), vuxErrNotStringChannel);
}

// The channel behind id already has 32-bit integers, while fresh has no values yet, so both a
// clash with an existing type and a first use are tried. Strings offered with a number type fail
// for their type argument, and strings offered as strings to id fail because of the channel's own
// type.
TEST_F(Values, BadOnesAreRefusedAndTheFileStaysSound) {
  const uint32_t id = file.Obj(kChannel), fresh = file.Obj(kOther);
  const int32_t data[4] = {9, 9, 9, 9};
  const char* text = "x";
  EXPECT_EQ(VuxObjRawSet_NT(vuxTypeU32, data, 1, h, id), vuxErrTypeMismatch);
  EXPECT_EQ(VuxObjRawSet_NT(14, data, 1, h, id), vuxErrUnknownType);
  EXPECT_EQ(VuxObjRawSet_NT(vuxTypeExtended, data, 1, h, id), vuxErrTypeNotStorable);
  EXPECT_EQ(VuxObjRawSet_NT(vuxTypeString, data, 1, h, fresh), vuxErrStringsNotAllowed);
  EXPECT_EQ(VuxObjRawSetStringU_NT(vuxTypeI32, 1, &text, nullptr, h, id), vuxErrNotStringChannel);
  EXPECT_EQ(VuxObjRawSetStringU_NT(vuxTypeString, 1, &text, nullptr, h, id), vuxErrTypeMismatch);
  EXPECT_EQ(VuxSgmtRawSet_NT(vuxTypeString, 4, data, h, true), vuxErrStringsNotAllowed);
  EXPECT_EQ(VuxObjSetIdx_NT(vuxTypeI32, 0, 2, 1, true, h, id), vuxErrDimensionTooLarge);
  // If a refused call had staged something, this flush would write it, and the comparison with a
  // fresh open would show it.
  file.Flush();
  EXPECT_THAT(file.Read<int32_t>(kChannel), ElementsAre(1, 2, 3));
  ExpectSameAsFreshOpen(file);

  TestFile old(dir / "old", vuxOpenModeReplace, 0, vuxVersion4712);
  // The older layout is the reason given even though type 14 is unknown as well, so the layout is
  // checked first.
  EXPECT_EQ(VuxObjSetIdx_NT(14, 0, 1, 1, true, old.handle(), 9), vuxErrLayout);
  EXPECT_EQ(VuxSgmtRawSet_NT(vuxTypeString, 4, data, old.handle(), true), vuxErrLayout);

  // The bytes are put together by hand because the library refuses to declare a dimension of 2.
  // The channel has one element, an array of the two numbers 1 and 2.
  const FileBytes b = kLittleEndian;
  WriteWholeFile(dir / "arrays",
                 b.Segment({b.Entry(kChannel, b.Idx(vuxTypeI32, 1, 2))}, b.Values({1, 2})));
  TestFile arrays(dir / "arrays");
  EXPECT_EQ(CodeOf([&] { arrays.Append<int32_t>(kChannel, {3}); }), vuxErrDimensionMismatch);
  // The arrays are the reason, whatever the type of the values offered.
  EXPECT_EQ(CodeOf([&] { arrays.Append<int16_t>(kChannel, {3}); }), vuxErrDimensionMismatch);
}

TEST_F(Values, AClearKeepsOnlyWhatIsHeldBack) {
  const std::string before = file.Snapshot();
  file.Append<int32_t>(kChannel, {4});
  file.SetProp(kChannel, "unit", "V");
  file.SetProp(kChannel, "name", "renamed");
  file.Append<double>("/'new'/'channel'", {1});
  VuxFileBufClear(h);
  EXPECT_FALSE(VuxFileBufIsTransactionPending(h));
  // A forced flush also writes what a minimum size would hold back, so an unchanged snapshot shows
  // that the clear left nothing behind, not even the rename or the new channel.
  file.Flush(vuxFlushForce);
  EXPECT_EQ(file.Snapshot(), before);
  ExpectSameAsFreshOpen(file);

  // The minimum set on the group also holds for its channel. One staged value is fewer than 3, so
  // the ordinary flush holds it back, the clear keeps it with its channel inactive, and only the
  // forced flush writes it.
  VuxObjRawMinBufSizeSet(3, h, file.Obj(kGroup));
  EXPECT_EQ(ValueFrom(VuxObjRawMinBufSizeGet, h, file.Obj(kChannel)), 3u);
  file.Append<int32_t>(kChannel, {5});
  file.Flush();
  VuxFileBufClear(h);
  EXPECT_TRUE(VuxFileBufIsTransactionPending(h));
  EXPECT_THAT(file.ActivePaths(), IsEmpty());
  file.Flush(vuxFlushForce);
  EXPECT_THAT(file.Read<int32_t>(kChannel), ElementsAre(1, 2, 3, 5));
}

TEST_F(Values, AReadOnlyFlushFailsOnlyOnRequest) {
  const TestFile reader(path, vuxOpenModeRead);
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushPending, reader.handle()), vuxOk);
  VuxSetAPIFlags(vuxAPIFlagRefuseReadOnlyFlush);
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushPending, reader.handle()), vuxErrReadOnly);
  // The flag concerns handles opened for reading only; the same flush on the writable handle still
  // succeeds.
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushPending, h), vuxOk);
}

TEST_F(Values, ANullPointerIsABadArgument) {
  file.Append<std::string>(kOther, {"text"});
  const uint32_t id = file.Obj(kChannel), strings = file.Obj(kOther);
  // The appended text is still staged. Unless pending reads are allowed, calls that read from the
  // file could answer with the pending transaction and hide the check of the pointer.
  VuxSetAPIFlags(0);
  uint32_t n = 1;
  int32_t i = 0;
  bool flag = false;
  char* text = nullptr;
  char** texts = nullptr;
  void* none = nullptr;
  const char* noText = nullptr;
  // Where a call has several pointers, separate rows leave out one at a time, so a check of one
  // cannot stand in for another. In the row with &none the outer pointer is good and the buffer it
  // names is null. A null filter pattern is refused for kind 0, although the filter for all groups
  // takes one.
  const int32_t codes[] = {
      VuxOpenFilesGetCnt_NT(nullptr),
      VuxMemAlloc_NT(nullptr, 1),
      VuxGetDllVersion_NT(nullptr),
      VuxConvertToFullType_NT(1, nullptr, &flag),
      VuxGetLengthOfType_NT(1, &n, nullptr),
      VuxFileOpenU_NT("x", 1, 0, nullptr),
      VuxFileOpenExFileInfoU_NT("x", 1, 0, 4713, &n, nullptr, 0, 0, 0),
      VuxCreateObjPathU_NT(nullptr, "g", "c"),
      VuxCreateObjPathEx_NT(nullptr, "g", 1, "c", 1),
      VuxGroupNameFromObjPathU_NT(&text, nullptr),
      VuxChannelNameFromObjPathU_NT(nullptr, "/"),
      VuxObjCreateA_NT(nullptr, h, &n),
      VuxObjCreateOrGetU_NT("/", h, nullptr),
      VuxObjGetType_NT(nullptr, h, id),
      VuxPropSetU_NT("p", vuxTypeI32, nullptr, h, id),
      VuxPropGetU_NT(nullptr, h, id, 0),
      VuxPropGetInfoU_NT(nullptr, &n, h, id, 0),
      VuxPropGetInfoU_NT(&text, nullptr, h, id, 0),
      VuxPropGetIdByNameU_NT(nullptr, &n, h, id),
      VuxObjRawSet_NT(vuxTypeI32, nullptr, 1, h, id),
      VuxObjRawSetStringU_NT(vuxTypeString, 1, nullptr, nullptr, h, strings),
      VuxObjRawSetStringU_NT(vuxTypeString, 1, &noText, nullptr, h, strings),
      VuxObjRawSetStringA_NT(vuxTypeString, 1, &noText, &n, h, strings),
      VuxSgmtRawSet_NT(vuxTypeI32, 4, nullptr, h, false),
      VuxObjRawGet_NT(nullptr, 0, &n, h, id, true),
      VuxObjRawGet_NT(&i, 0, nullptr, h, id, true),
      VuxObjRawGetStringU_NT(nullptr, nullptr, 0, &n, h, strings, false),
      VuxObjRawGetStringU_NT(&texts, nullptr, 0, nullptr, h, strings, false),
      VuxObjRawGetCnt_NT(nullptr, 0, true, h, id),
      VuxFileBufRead_NT(0, nullptr, h),
      VuxFileBufReadMulti_NT(nullptr, 0, 1, h),
      VuxFileBufFilterAddU_NT(nullptr, 0, h),
      VuxFileBufPropFilterAddU_NT("/", &noText, 1, h),
      VuxFileBufGetObjIdFromPathU_NT(nullptr, h, &i),
      VuxFileBufListGroupNamesU_NT(&texts, nullptr, h),
      VuxFileGetObjIdFromPathU_NT(nullptr, h, &n),
      VuxGetFilePathU_NT(nullptr, h),
      VuxScaleCreateReciprocal_NT(vuxScaleInputRaw, h, id, nullptr),
      VuxScaleCreatePolynomial_NT(nullptr, 1, vuxScaleInputRaw, h, id, &i),
      VuxFileInMemDumpToDiskU_NT(h, nullptr, true),
      VuxAdvWriteRawData_NT(nullptr, 1, 0, h),
      VuxAdvReadRawData_NT(nullptr, 1, 0, h),
      VuxAdvReadRawData_NT(&none, 1, 0, h),
      VuxAdvIsFileAsync_NT(nullptr, h),
  };
  EXPECT_THAT(codes, testing::Each(vuxErrBadArgument));
}

}  // namespace
}  // namespace vuxo::test
