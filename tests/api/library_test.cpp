// The exports that need no file, and those that do no work.
#include "tests/api/api_test.h"

namespace vuxo::test {
namespace {

using Library = ApiTest;

// A code matches a full type code or the low half of one, but a wrong high half is not ignored:
// 0x1000C ends in 12, the code of a known type, and is still not found. Code 11 has a full type
// and yet no length, so the two exports must be checked apart.
TEST_F(Library, FindsTypesByTheirCodeOrItsLowHalf) {
  constexpr uint32_t kUnwritten = 77;
  const struct {
    uint32_t code, fullType, length;
  } cases[] = {
      {0, vuxTypeVoid, 0},
      {32, vuxTypeString, 4},
      {12, vuxTypeComplex64, 8},
      {13, vuxTypeComplex128, 16},
      {0x10000D, vuxTypeComplex128, 16},
      {0xFFFF, vuxTypePelkoRaw, 0},
      {11, vuxTypeExtended, kUnwritten},
      {14, kUnwritten, kUnwritten},
      {0x1000C, kUnwritten, kUnwritten},
  };
  for (const auto& c : cases) {
    uint32_t fullType = kUnwritten, length = kUnwritten;
    bool found = false;
    VuxConvertToFullType(c.code, &fullType, &found);
    // The marker does two jobs: an output that still holds it was left alone, and a table entry
    // that holds it expects `found` to be false.
    EXPECT_EQ(std::pair(fullType, found), std::pair(c.fullType, c.fullType != kUnwritten));
    VuxGetLengthOfType(c.code, &length, &found);
    EXPECT_EQ(std::pair(length, found), std::pair(c.length, c.length != kUnwritten));
  }
}

TEST_F(Library, TellsItsVersion) {
  EXPECT_EQ(TextFrom(VuxGetDllVersion), "15.2.0f2");
  const char** strings = nQYVersion_VUXO_getVersionStringArray();
  EXPECT_STREQ(strings[6], "nQYVersion_FileVersion=15.2.0f2");
  EXPECT_THAT(strings[8], testing::StartsWith("nQYVersion_Comments=2015/12/02 21:29:50, "));
  // Callers find the end of the array by this null entry.
  EXPECT_EQ(strings[9], nullptr);
}

TEST_F(Library, HandsOutMemoryAndRefusesOneSystem) {
  void* block = nullptr;
  // Even a request for no bytes yields a block, and freeing it clears the caller's pointer.
  VuxMemAlloc(&block, 0);
  EXPECT_NE(block, nullptr);
  VuxMemFree(&block);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(VuxMemFree_NT(nullptr), vuxOk);

  EXPECT_EQ(VuxSetOS_NT(2), vuxOk);
  EXPECT_EQ(VuxSetOS_NT(1), vuxErrOSRefused);
}

TEST_F(Library, BuildsAndSplitsObjectPaths) {
  EXPECT_EQ(TextFrom(VuxCreateObjPathU, nullptr, nullptr), "/");
  EXPECT_EQ(TextFrom(VuxCreateObjPathU, "a'b", ""), "/'a''b'");
  EXPECT_EQ(TextFrom(VuxCreateObjPathA, "\xFF", "c"), "/'\xFF'/'c'");  // not converted
  char other = 0;
  // The pointer starts out non-null, so the null below shows that the refused call has cleared it.
  char* text = &other;
  EXPECT_EQ(VuxCreateObjPathU_NT(&text, "", "c"), vuxErrBadArgument);
  EXPECT_EQ(text, nullptr);

  const char unterminated[] = {'\'', '\''};
  // The three characters taken may all be quotes and double to 6; two slashes, four enclosing
  // quotes and the terminator add 7. The path below fills all 13 bytes.
  char built[2 * (2 + 1) + 7];
  // The lengths decide, not a terminator: of "'long" just the quote is taken.
  VuxCreateObjPathEx(built, unterminated, 2, "'long", 1);
  EXPECT_STREQ(built, "/''''''/''''");
  EXPECT_EQ(VuxCreateObjPathEx_NT(built, "g", 0, "c", 1), vuxErrBadArgument);

  EXPECT_EQ(TextFrom(VuxGroupNameFromObjPathA, "/'a''b'/'c'/'s'"), "a'b");
  EXPECT_EQ(TextFrom(VuxChannelNameFromObjPathU, "/'a''b'/'c'/'s'"), "c");
  // A path without a channel gives an empty name, not an error, while text after a closing quote
  // is refused.
  EXPECT_EQ(TextFrom(VuxChannelNameFromObjPathA, "/'g'"), "");
  EXPECT_EQ(VuxGroupNameFromObjPathU_NT(&text, "/'g'x"), vuxErrBadObject);
}

TEST_F(Library, InertExportsNeedOnlyTheCallLockOfTheirHandle) {
  const auto codes = [](uint32_t handle) {
    bool result = true;
    const int32_t answered = VuxAdvIsUFTAAsyncIOConfigured_NT(0, &result, handle);
    // `result` starts as true, so success has to write false and a failure has to leave it alone.
    EXPECT_EQ(result, answered != vuxOk);
    return std::vector{VuxDbgDump_NT(handle),
                       VuxUFTAWriteRawData_NT(9, 9, 9, 9, handle),
                       answered,
                       VuxFileDiskPropSet_NT(0, 9, handle),
                       VuxFileDiskPropSet_NT(1, 9, handle),
                       VuxAdvReserveFileSize_NT(9, 9, 9, handle)};
  };
  // The two calls of VuxFileDiskPropSet_NT differ in their first argument alone: 0 is accepted, 1
  // is not supported.
  const std::vector<int32_t> withLock = {0, 0, 0, 0, vuxErrNotSupported, vuxErrNotSupported};
  const std::vector<int32_t> withoutLock = {
      0, vuxErrBadHandle, vuxErrBadHandle, vuxErrBadHandle, vuxErrBadHandle, vuxErrBadHandle};
  // The second handle keeps the file open once the first is closed, which shows that the handle
  // counts and not the file.
  TestFile first(path), second(path);
  EXPECT_EQ(codes(first.handle()), withLock);
  first.Close();
  EXPECT_EQ(codes(first.handle()), withoutLock) << "though its file is still open";
  EXPECT_EQ(VuxFileBufClear_NT(first.handle()), vuxErrBadHandle);
  EXPECT_EQ(codes(kNeverIssued), withoutLock);
}

}  // namespace
}  // namespace vuxo::test
