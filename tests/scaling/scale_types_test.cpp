// Every type of scale, from its stored keys to its values.
#include "tests/scaling/scale_cases.h"
#include "tests/scaling/scaled_file.h"

namespace vuxo::test {
namespace {

TEST(ScaleTypes, EachWithOneInputGivesItsValues) {
  for (const FileBytes b : kBothOrders) {
    for (const OneInputCase& c : ListOneInputCases()) {
      const ScaledFile file(c.Bytes(b));
      EXPECT_THAT(file.Read(), Near(c.scaled, c.tolerance)) << c.scale.type;
      // The result type is double for every scale, whatever its keys hold.
      EXPECT_EQ(file.Type(), vuxTypeDouble);
    }
  }
}

TEST(ScaleTypes, EachWithSeveralInputsGivesItsValues) {
  for (const FileBytes b : kBothOrders) {
    for (const SeveralInputsCase& c : ListSeveralInputsCases()) {
      // Reads each file in a single step, without asking for the type first. A failure names the
      // last scale, the one whose values are compared.
      EXPECT_THAT(ScaledFile(c.Bytes(b)).Read(), Near(c.scaled, 1e-6)) << c.scales.back().type;
    }
  }
}

// Underscored and bracketed names are mixed within one scale. The number of scales is a single
// signed byte and the coefficient a float, so other number types must be accepted too.
TEST(ScaleTypes, KeysMayHaveUnderscoresForBrackets) {
  const FileBytes b = kLittleEndian;
  const ScaledFile file(
      PlainFile({b.Prop("QY_Number_Of_Scales", vuxTypeI8, "\1"),
                 b.StringProp("QY_Scale_0__Scale_Type", "Polynomial"),
                 b.Prop("QY_Scale_0__Polynomial_Coefficients_Size", vuxTypeU32, b.U32(1)),
                 b.Prop("QY_Scale_0__Polynomial_Coefficients_0_", vuxTypeFloat, b.Number(1.5f)),
                 b.Prop("QY_Scale[0]_Polynomial_Input_Source", vuxTypeU32, b.U32(kRaw))},
                {3}));
  // A polynomial with one coefficient is constant, so the stored 3 does not matter.
  EXPECT_EQ(file.Read(), Doubles{1.5});
}

}  // namespace
}  // namespace vuxo::test
