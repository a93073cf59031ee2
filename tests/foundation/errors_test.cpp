/*
 * Checks the translation of system error numbers into library codes, the exact limits of sizes and
 * dimensions, and the verdict on each data type. Every case raises or avoids an error and reads
 * the outcome through CodeOf.
 */
#include "source/foundation/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

#include "source/foundation/type_checks.h"
#include "tests/support/error_code.h"

namespace vuxo {
namespace {

using test::CodeOf;

TEST(Errors, ErrorNumbersBecomeCodes) {
  // Numbers with no code of their own, here ENOSPC and 0, give the code that the caller passed in.
  const std::pair<int, int32_t> cases[] = {
      {ENOENT, 7},  {0xD40005, 7},         {EIO, 118},      {EBADF, 4}, {EACCES, 8},
      {EMFILE, 11}, {ENOSPC, vuxErrWrite}, {0, vuxErrWrite}};
  for (const auto& [number, code] : cases) {
    errno = number;
    EXPECT_EQ(CodeOf([] { ThrowFromErrno(vuxErrWrite); }), code) << number;
    // Raising the error must leave errno as it was.
    EXPECT_EQ(errno, number) << "the application finds it too";
  }
}

TEST(Errors, LimitsAreExact) {
  // The largest 32-bit number still passes, and one more is refused.
  EXPECT_EQ(CheckedU32(0xFFFFFFFF), 0xFFFFFFFF);
  EXPECT_EQ(CodeOf([] { CheckedU32(0x100000000); }), vuxErrTooLarge);
  EXPECT_EQ(CodeOf([] { CheckDimension(1); }), vuxOk);
  EXPECT_EQ(CodeOf([] { CheckDimension(2); }), vuxErrDimensionTooLarge);
}

TEST(TypeChecks, EachTypeHasItsVerdictAndItsScalerType) {
  struct Case {
    vuxDataType type;
    int32_t code;
    int32_t scalerType;
  };
  // In the order of GetVuxDataTypeList, which the loop walks in step. A scaler type of -1 means
  // that the type has none, and two types may share one, as 9 and 25 share 8.
  const Case known[] = {{0, 0, -1},       {1, 0, 1},        {2, 0, 3},        {3, 0, 5},
                        {4, 0, 7},        {5, 0, 0},        {6, 0, 2},        {7, 0, 4},
                        {8, 0, 6},        {9, 0, 8},        {10, 0, 9},       {11, -68024, -1},
                        {25, 0, 8},       {26, 0, 9},       {27, -68024, -1}, {32, 0, 10},
                        {33, 0, 0},       {68, 0, -1},      {79, 0, -1},      {0xFFFFFFFF, 0, -1},
                        {0x8000C, 0, -1}, {0x10000D, 0, -1}};
  size_t place = 0;
  for (const Case& c : known) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(GetVuxDataTypeList().at(place++), c.type);
    EXPECT_EQ(CodeOf([&] { CheckDataType(c.type); }), c.code);
    // With false as second argument the verdict is returned, 1 for a refusal, instead of thrown.
    EXPECT_EQ(CheckDataType(c.type, false), c.code == 0 ? 0u : 1u);
    EXPECT_EQ(GetScalerRawDataType(c.type), c.scalerType);
  }
  // 12 is not in the table and gets a different code from the known but refused types 11 and 27.
  EXPECT_EQ(CodeOf([] { CheckDataType(12); }), vuxErrUnknownType);
  EXPECT_EQ(CheckDataType(12, false), 1u);
}

}  // namespace
}  // namespace vuxo
