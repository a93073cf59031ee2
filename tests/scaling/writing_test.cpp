// The properties that the scale exports store.
#include <functional>

#include "tests/scaling/scaled_file.h"

namespace vuxo::test {
namespace {

// The expected bytes are built in this one order, so the comparison with the file on disk is byte
// for byte.
constexpr FileBytes b = kLittleEndian;

// Gives each test a file of its own whose channel already stores 1 and 2, opened for reading and
// writing, so a scale can be added both to stored values and to staged ones.
class Writing : public testing::Test {
 protected:
  // Counts through the export, so a test can compare the number before and after a call that
  // fails.
  uint32_t PropCnt() const {
    uint32_t count = 0;
    VuxObjGetPropCnt(&count, h, id);
    return count;
  }

  const ScaledFile file{PlainFile({}, {1, 2}), vuxOpenModeReadWrite};
  // The handle and the id are taken from the file when the fixture is built, so the file has to be
  // declared before them.
  const uint32_t h = file.handle();
  const uint32_t id = file.Id();
  // Scales are numbered from 0, so -1 shows that no call has written a number yet.
  int32_t number = -1;
};

TEST_F(Writing, StoresEveryKeyInOrderWithItsType) {
  const double values[] = {1, 2, 3};
  // The arguments after the input source differ from one another within each call, so two that
  // were swapped on their way to the file would show in the bytes.
  VuxScaleCreateLinear(kRaw, h, id, &number, 1, 2);
  VuxScaleCreatePolynomial(values, 3, 0, h, id, &number);
  // One array serves for both columns: its first two values, 1 and 2, become Scaled_Values and the
  // third, 3, becomes Pre_Scaled_Values. The different lengths tell the columns apart.
  VuxScaleCreateTable(values, 2, values + 2, 1, 1, h, id, &number);
  VuxScaleCreateThermocouple(10073, -1, 2, h, id, &number);
  VuxScaleCreateRTD(4, 3, h, id, &number, 1, 2, 3, 4, 5, 6);
  VuxScaleCreateStrain(10183, 4, h, id, &number, 1, 2, 3, 4, 5, 6, 7);
  VuxScaleCreateThermistor(2, 10322, 5, h, id, &number, 1, 2, 3, 4, 5, 6, 7);
  // There is no scale 99. The number is stored as given, so creating a scale doesn't require its
  // input to exist.
  VuxScaleCreateReciprocal(99, h, id, &number);
  // Eight scales numbered from 0 end at 7. Each call overwrites the same variable, so only the
  // last number is left.
  EXPECT_EQ(number, 7);
  VuxFileBufFlush(vuxFlushFinish, h);

  // The order within each list is the order expected in the file, and the type of each literal
  // counts too: 10073u is unsigned, 4 is signed and 1.0 is a double.
  const Scales scales = {
      Linear(1, 2),
      {"Polynomial", {{"Coefficients", Doubles{1, 2, 3}}, {"Input_Source", 0u}}},
      {"Table",
       {{"Scaled_Values", Doubles{1, 2}}, {"Pre_Scaled_Values", Doubles{3}}, {"Input_Source", 1u}}},
      {"Thermocouple",
       {{"Thermocouple_Type", 10073u}, {"Scaling_Direction", -1}, {"Input_Source", 2u}}},
      {"RTD",
       {{"Current_Excitation", 1.0},
        {"R0_Nominal_Resistance", 2.0},
        {"A", 3.0},
        {"B", 4.0},
        {"C", 5.0},
        {"Lead_Wire_Resistance", 6.0},
        {"Resistance_Configuration", 4},
        {"Input_Source", 3u}}},
      {"Strain",
       {{"Configuration", 10183u},
        {"Poisson_Ratio", 1.0},
        {"Gage_Resistance", 2.0},
        {"Lead_Wire_Resistance", 3.0},
        {"Initial_Bridge_Voltage", 4.0},
        {"Gage_Factor", 5.0},
        {"Bridge_Shunt_Calibration_Gain_Adjustment", 6.0},
        {"Voltage_Excitation", 7.0},
        {"Input_Source", 4u}}},
      {"Thermistor",
       {{"Resistance_Configuration", 2},
        {"Excitation_Type", 10322u},
        {"Excitation_Value", 1.0},
        {"R1_Reference_Resistance", 2.0},
        {"Lead_Wire_Resistance", 3.0},
        {"A", 4.0},
        {"B", 5.0},
        {"C", 6.0},
        {"Temperature_Offset", 7.0},
        {"Input_Source", 5u}}},
      {"Reciprocal", {{"Input_Source", 99u}}}};
  FileBytes::Pieces props = ScaleProps(b, scales);
  // The status comes before the properties of the scales. Counted puts the number of properties in
  // front, so one property too many or too few breaks the match as well.
  props.insert(props.begin(), b.StringProp("QY_Scaling_Status", "unscaled"));
  EXPECT_THAT(ReadWholeFile(file.path()), testing::HasSubstr(b.Counted(props)));
}

TEST_F(Writing, AddsNothingWhenItFails) {
  const double value = 1;
  const uint32_t before = PropCnt();
  // A null array with a count of 1 is refused, and the count of properties shows that nothing was
  // added before the refusal.
  EXPECT_EQ(VuxScaleCreateTable_NT(&value, 1, nullptr, 1, kRaw, h, id, &number), vuxErrBadArgument);
  EXPECT_EQ(PropCnt(), before);

  // The status alone decides here: with "scaled" the same call is refused that succeeds below once
  // "unscaled" is back.
  VuxPropSetU("QY_Scaling_Status", vuxTypeString, "scaled", h, id);
  EXPECT_EQ(VuxScaleCreateReciprocal_NT(kRaw, h, id, &number), vuxErrAlreadyScaled);
  VuxPropSetU("QY_Scaling_Status", vuxTypeString, "unscaled", h, id);
  VuxScaleCreateReciprocal(kRaw, h, id, &number);
  // The first scale gets number 0, so the two refused calls used up no number.
  EXPECT_EQ(number, 0);

  // The number of the new scale would not be positive.
  for (const uint32_t count : {uint32_t{0x80000000}, uint32_t{UINT32_MAX}}) {
    // The number goes out as an int32_t, which ends at 0x7FFFFFFF. The first count is one above
    // that, and the second is the largest that the property can hold.
    VuxPropSetU("QY_Number_Of_Scales", vuxTypeU32, &count, h, id);
    EXPECT_EQ(VuxScaleCreateReciprocal_NT(kRaw, h, id, &number), vuxErrTooLarge) << count;
  }
}

TEST_F(Writing, FlushesBeforeItRefusesAChannelThatCannotBeScaled) {
  using Stage = std::function<void(uint32_t channel)>;
  const bool flag = true;
  const char* const texts[] = {"stored", "staged before"};
  // The parameter is a reference so that the returned function refers to the element of texts,
  // which outlives it. A parameter taken by value would be gone before the function runs.
  const auto text = [&](const char* const& value) {
    return [&](uint32_t channel) {
      VuxObjRawSetStringU(vuxTypeString, 1, &value, nullptr, h, channel);
    };
  };
  const struct {
    const char* channel;
    // The first runs before a flush and the second after it, so the refused call meets a channel
    // with both written and waiting data.
    Stage stored, staged;
  } cases[] = {
      {"/'g'/'flags'", [&](uint32_t channel) { VuxObjRawSet(vuxTypeBool, &flag, 1, h, channel); },
       [&](uint32_t channel) { VuxPropSetU("note", vuxTypeString, texts[1], h, channel); }},
      {"/'g'/'text'", text(texts[0]), text(texts[1])},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    uint32_t channel = 0;
    VuxObjCreateOrGetU(c.channel, h, &channel);
    c.stored(channel);
    VuxFileBufFlush(vuxFlushPending, h);
    // The id is asked for again after the flush instead of being carried over it.
    VuxObjCreateOrGetU(c.channel, h, &channel);
    c.staged(channel);
    EXPECT_EQ(VuxScaleCreateReciprocal_NT(kRaw, h, channel, &number), vuxErrScalerNotBuilt);
    EXPECT_THAT(ReadWholeFile(file.path()), testing::HasSubstr(texts[1]));

    // That flush wrote everything, so it ends the transaction as any other flush does.
    EXPECT_EQ(VuxFileBufIsTransactionPending_NT(h), vuxNo);
    uint32_t status = 0;
    EXPECT_EQ(VuxFileBufRead_NT(0, &status, h), vuxOk);
  }
}

TEST_F(Writing, ScalesStagedValuesLikeStoredOnes) {
  const int16_t staged[] = {3, 4};
  uint32_t fresh = 0;
  VuxObjCreateU("/'g'/'fresh'", h, &fresh);
  for (const uint32_t channel : {id, fresh}) {
    // The scale comes before the staged values. With 10 and 0 the raw 3 and 4 become 30 and 40.
    VuxScaleCreateLinear(kRaw, h, channel, &number, 10, 0);
    VuxObjRawSet(vuxTypeI16, staged, 2, h, channel);
  }
  const auto read = [&](uint32_t channel, uint32_t fromFile) {
    // There is room for more values than exist, so the call has to lower the count to what it
    // delivered.
    Destination<double> values(9);
    uint32_t count = 9;
    VuxObjRawGetIM(values.data(), 1, &count, h, channel, fromFile, 1);
    return values.Take(count);
  };
  // Reading starts at index 1, so of 30 and 40 only 40 is left.
  EXPECT_EQ(read(fresh, 0), Doubles{40});

  VuxSetAPIFlags(0);
  // A throw that left the test here would skip the next line and leave the flag off for later
  // tests, since the setting takes no handle.
  EXPECT_NO_THROW(EXPECT_EQ(read(id, 1), (Doubles{20, 30, 40})));
  VuxSetAPIFlags(vuxAPIFlagRefusePendingReads);

  VuxFileBufFlush(vuxFlushPending, h);
  file.Refresh();
  EXPECT_EQ(file.Read(), (Doubles{10, 20, 30, 40}));
}

TEST_F(Writing, LetsAChannelBeReadBeforeItsFirstValues) {
  uint32_t fresh = 0;
  VuxObjCreateU("/'g'/'fresh'", h, &fresh);
  VuxScaleCreateLinear(kRaw, h, fresh, &number, 10, 0);
  const auto expectNone = [&](uint32_t fromFile) {
    EXPECT_EQ(ValueFrom(VuxObjRawGetType, h, fresh), vuxTypeVoid);
    double value = 0;
    // Starts at 1, so the 0 expected below has to come from the call.
    uint32_t count = 1;
    VuxObjRawGet(&value, 0, &count, h, fresh, fromFile);
    EXPECT_EQ(count, 0u);
    VuxObjRawGetCnt(&count, 0, fromFile, h, fresh);
    EXPECT_EQ(count, 0u);
  };
  expectNone(0);
  VuxFileBufFlush(vuxFlushPending, h);
  file.Refresh();
  fresh = file.Id("/'g'/'fresh'");
  expectNone(1);

  const int16_t raw = 3;
  VuxObjRawSet(vuxTypeI16, &raw, 1, h, fresh);
  VuxFileBufFlush(vuxFlushPending, h);
  file.Refresh();
  // The raw value is an int16_t, but a scaled channel reports double. Before its first value it
  // reported void.
  EXPECT_EQ(file.Type("/'g'/'fresh'"), vuxTypeDouble);
  EXPECT_EQ(file.Read("/'g'/'fresh'"), Doubles{30});
}

}  // namespace
}  // namespace vuxo::test
