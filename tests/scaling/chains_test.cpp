// Whose scales apply, which chains are refused, and what a scaled read writes.
#include "tests/scaling/scaled_file.h"

namespace vuxo::test {
namespace {

constexpr FileBytes b = kLittleEndian;
const Key kFromRaw{"Input_Source", kRaw};
// The type is given as a number where text is needed, so this scale is an error as soon as
// anything looks at it.
const Scale kTypeIsNoText{"", {{"Type", 3}}, "Scale"};

TEST(ScaleOwner, IsTheChannelThenItsGroupThenTheRoot) {
  const Scale marker{"AdvancedAPI"};
  // The raw value is 3, and only the nearest owner's scale applies: 2 * 3 = 6 in the first case,
  // without the factors 10 and 100. A channel or group that has nothing but the marker is passed
  // over, which gives 30 and 300. With the root's marker alone the value stays 3 but is still
  // delivered as a double.
  const struct {
    Scales root, group, channel;
    double value;
  } cases[] = {{{Linear(100, 0)}, {Linear(10, 0)}, {Linear(2, 0)}, 6},
               {{Linear(100, 0)}, {Linear(10, 0)}, {marker}, 30},
               {{Linear(100, 0)}, {Linear(10, 0), marker}, {}, 30},
               {{Linear(100, 0)}, {marker}, {}, 300},
               // Unlike a group's, the root's marker alone is a scale.
               {{marker}, {}, {}, 3}};
  for (const auto& c : cases) {
    // The flags, times and complex values sit under the same scales but must keep their own types.
    // The 32 zero bytes are one time and one complex number of 16 bytes each.
    const std::string bytes =
        b.Segment({b.Entry("/", b.NoData(), ScaleProps(b, c.root)),
                   b.Entry("/'g'", b.NoData(), ScaleProps(b, c.group)),
                   b.Entry(kChannel, b.Idx(vuxTypeI32, 1), ScaleProps(b, c.channel)),
                   b.Entry("/'g'/'flags'", b.Idx(vuxTypeBool, 1)),
                   b.Entry("/'g'/'time'", b.Idx(vuxTypeTime, 1)),
                   b.Entry("/'g'/'c128'", b.Idx(vuxTypeComplex128, 1))},
                  b.Values({3}) + "\1" + std::string(32, '\0'));
    for (const uint32_t readFlags : {0u, uint32_t{vuxReadChannelsOnly}}) {
      const ScaledFile file(bytes, vuxOpenModeRead, readFlags);
      EXPECT_EQ(file.Read(), Doubles{c.value});
      EXPECT_EQ(file.Type(), vuxTypeDouble);
      EXPECT_EQ(file.Read<uint8_t>("/'g'/'flags'"), Lines{1});
      EXPECT_EQ(file.Type("/'g'/'time'"), vuxTypeTime);
      EXPECT_EQ(file.Type("/'g'/'c128'"), vuxTypeComplex128);
    }
  }
}

TEST(ScaleOwner, IsNobodyForAMarkerAloneOrForValuesThatAreScaledAlready) {
  const auto scaledAlready = [](const Scale& scale) {
    FileBytes::Pieces props = ScaleProps(b, {scale});
    props.push_back(b.StringProp("QY_Scaling_Status", "scaled"));
    return props;
  };
  for (const auto& props : {ScaleProps(b, {{"AdvancedAPI"}}), scaledAlready(Linear(2, 0)),
                            scaledAlready(kTypeIsNoText)}) {
    // The status has to be looked at before the scales: in the last case, reading the scale would
    // already fail.
    const ScaledFile file(PlainFile(props, {3}));
    EXPECT_EQ(file.Type(), vuxTypeI16);
    EXPECT_EQ(file.Read<int16_t>(), std::vector<int16_t>{3});
  }
}

TEST(ScaledRead, OfAChannelWithoutValuesWaitsForTheTypeOfItsValues) {
  const struct {
    Scales root, group, channel;
    int32_t code = vuxOk;  // once the channel has a type
  } cases[] = {{{}, {}, {Linear(2, 0)}},
               {{}, {Linear(2, 0)}, {}},
               {{Linear(2, 0)}, {}, {}},
               {{}, {}, {{"Lin"}}, vuxErrUnknownScaleType},
               {{}, {}, {{}}, vuxErrBadScaleProperty}};
  // A channel of no type cannot be given values. An append of none gives one a type.
  const struct {
    std::string idx;
    vuxDataType type;
  } channels[] = {{b.NoData(), vuxTypeVoid},
                  {b.Idx(vuxTypeVoid, 0), vuxTypeVoid},
                  {b.Idx(vuxTypeI16, 0), vuxTypeDouble}};
  for (const auto& channel : channels) {
    // A channel of no type reads as empty even when its scale is broken. The same scale becomes an
    // error once the channel has the type I16, although it still has no values.
    for (const auto& c : cases) {
      const std::string bytes =
          b.Segment({b.Entry("/", b.NoData(), ScaleProps(b, c.root)),
                     b.Entry("/'g'", b.NoData(), ScaleProps(b, c.group)),
                     b.Entry(kChannel, channel.idx, ScaleProps(b, c.channel))});
      const ScaledFile file(bytes, vuxOpenModeRead, vuxReadChannelsOnly);
      const int32_t code = channel.type == vuxTypeVoid ? vuxOk : c.code;
      EXPECT_EQ(file.ReadCode(), code) << &c - cases;
      if (code != vuxOk) continue;
      EXPECT_EQ(file.Type(), channel.type);
      EXPECT_EQ(file.Read(), Doubles{});
      // The null destination shows that nothing is written when there is nothing to read, even
      // though one value is asked for.
      void* destinations[] = {nullptr};
      VuxFileBufReadMulti(destinations, 0, 1, file.handle());
    }
  }
}

TEST(Chain, ThatCannotBeBuiltFailsEveryTime) {
  const auto table = [](const Doubles& from, const Doubles& to) -> Scale {
    return {"Table", {{"Scaled_Values", from}, {"Pre_Scaled_Values", to}, kFromRaw}};
  };
  // With a single piece the plain form needs one bound and the TEDS form two, the start and the
  // end, so the lists used below are empty or one too long.
  const auto onePiece = [](const char* type, const Doubles& bounds) -> Scale {
    return {type,
            {{"Coefficients_Size", 1},
             {"Coefficients[0]_Size", 0},
             {"Poly_Scale_Ranges", bounds},
             kFromRaw}};
  };
  // The types run from 15968 to 15970 and the measurements from 15971 to 15978. The cases below go
  // just past each range.
  const auto rosette = [](int32_t type, int32_t measurement) -> Scale {
    return {"RosetteStrain",
            {{"Rosette_Type", type},
             {"Rosette_Measurement_Type", measurement},
             {"Gage_Orientation", 0},
             {"First_Input_Source", 0},
             {"Second_Input_Source", 0},
             {"Third_Input_Source", 0}}};
  };
  // The scale under test has the number 1, so Add(0, 1) takes itself as an input and would never
  // end. The huge coefficient count must be refused without reserving memory for it. The last case
  // has all its properties and fails only when the scaler is made.
  const struct {
    Scale scale;
    int32_t code = vuxErrBadScaleProperty;
  } cases[] = {
      {{}},
      {{"Lin"}, vuxErrUnknownScaleType},
      {{"Linear", {{"Slope", 1}, kFromRaw}}},
      {Add(0, 1)},
      {{"Polynomial", {{"Coefficients_Size", UINT32_MAX}, kFromRaw}}},
      {table({}, {})},
      {table({1, 2}, {1})},
      {onePiece("PieceWisePolynomial", {})},
      {onePiece("PieceWisePolynomial", {0, 1})},
      {onePiece("TEDSPieceWisePolynomial", {})},
      {onePiece("TEDSPieceWisePolynomial", {0, 1, 2})},
      {{"Thermocouple", {{"Thermocouple_Type", 10074}, {"Scaling_Direction", 0}, kFromRaw}}},
      {rosette(15971, 15971)},
      {rosette(15968, 15979)},
      {{"GPSOffset", {{"Use_IRIG_Offset", 1.0}, kFromRaw}}},
      {kTypeIsNoText},
      {{"CounterAdding", {{"Data_Type", 5}, {"First_Input_Source", 0}, {"Second_Input_Source", 0}}},
       vuxErrScalerNotBuilt}};
  for (const auto& c : cases) {
    // The input that is built first must not be left behind as a chain.
    const ScaledFile file(ScaledPlainFile({Linear(2, 0), c.scale, Add(0, 1)}, {3}));
    EXPECT_EQ(file.ReadCode(), c.code) << &c - cases;
    // Asking for the type after the failed read must give the same code, and not the type of a
    // half-built chain.
    EXPECT_EQ(CodeOf([&] { file.Type(); }), c.code) << &c - cases;
  }

  // A scale's own keys are read before any of its inputs is built.
  const Scale halfAdd{"Add", {{"Left_Operand_Input_Source", 0}}};
  EXPECT_EQ(ScaledFile(ScaledPlainFile({{"Lin"}, halfAdd}, {3})).ReadCode(),
            vuxErrBadScaleProperty);
}

TEST(Chain, ThatCannotDeliverFailsTheRead) {
  const Scale status{"CounterStatus", {{"Mask", 1}, kFromRaw}};
  // These chains can be built, but their scalers refuse to give doubles. The reciprocal shows that
  // a refusal further down reaches the reader.
  const Scales cases[] = {{status},
                          {status, {"Reciprocal", {{"Input_Source", 0}}}},
                          {{"TEDSLinear", {{"Map_Method", 4}, {"M", 1}, {"B", 1}, kFromRaw}}}};
  for (const Scales& scales : cases) {
    const ScaledFile file(ScaledPlainFile(scales, {3}));
    EXPECT_EQ(file.ReadCode(), vuxErrNotSupported);
    double value = 0;
    void* destinations[] = {&value};
    // Reading several channels at once takes another path than a single read, so it must report
    // the same code itself.
    const ScaledFile channels(ScaledPlainFile(scales, {3}), vuxOpenModeRead, vuxReadChannelsOnly);
    EXPECT_EQ(VuxFileBufReadMulti_NT(destinations, 0, 1, channels.handle()), vuxErrNotSupported);
  }
}

// A handle keeps the chain that it built between reads; a read of the file brings it up to date.
TEST(Chain, FollowsAScaleThatAnotherHandleChanged) {
  const struct {
    std::string owner;
    Scales group, channel;
  } cases[] = {{kChannel, {}, {Linear(2, 0)}}, {"/'g'", {Linear(2, 0)}, {}}};
  for (const auto& c : cases) {
    const ScaledFile file(
        b.Segment({b.Entry("/'g'", b.NoData(), ScaleProps(b, c.group)),
                   b.Entry(kChannel, b.Idx(vuxTypeI16, 1), ScaleProps(b, c.channel))},
                  b.Number(int16_t{3})));
    // This first read makes the handle build its chain. Without it, the later read would build a
    // new one and prove nothing.
    EXPECT_EQ(file.Read(), Doubles{6}) << c.owner;

    TestFile writer(file.path(), vuxOpenModeReadWrite);
    writer.SetProp(c.owner, "QY_Scale[0]_Linear_Slope", 5.0);
    writer.Flush();
    // The handle takes up the new slope only with this step: 5 * 3 = 15.
    file.Refresh();
    EXPECT_EQ(file.Read(), Doubles{15}) << c.owner;
  }
}

// `start` and further scales, each made by `next` from the number of the one before.
template <typename Next>
std::string FileOfChain(const Scale& start, uint32_t count, Next next) {
  Scales scales{start};
  // Each scale refers to the one before it, so the last one is the head of the chain.
  for (uint32_t i = 1; i < count; ++i) scales.push_back(next(i - 1));
  return ScaledPlainFile(scales, {3});
}

TEST(Chain, IsLimitedInDepthAndSize) {
  const auto plusOne = [](uint32_t before) { return Linear(1, 1, before); };
  // Sixty-four scales that each add 1 turn 3 into 67, and one more is refused for its depth.
  EXPECT_EQ(ScaledFile(FileOfChain(Linear(1, 1), 64, plusOne)).Read(), Doubles{67});
  EXPECT_EQ(ScaledFile(FileOfChain(Linear(1, 1), 65, plusOne)).ReadCode(), vuxErrBadScaleProperty);

  // Eleven doublings are 4,095 scalers.
  const auto doubling = [](uint32_t before) {
    return before < 10 ? Add(before, before) : Linear(1, 1, before);
  };
  // The linear scale on top makes 4,096 scalers, and the value is 3 * 2^11 + 1. The next line adds
  // one more and goes past the limit.
  EXPECT_EQ(ScaledFile(FileOfChain(Add(kRaw, kRaw), 12, doubling)).Read(), Doubles{3 * 2048 + 1});
  EXPECT_EQ(ScaledFile(FileOfChain(Add(kRaw, kRaw), 13, doubling)).ReadCode(),
            vuxErrBadScaleProperty);
  const auto twice = [](uint32_t before) { return Add(before, before); };
  // Sixty scales are within the depth limit but would double 59 times, so the size has to be
  // checked while building, not afterwards.
  EXPECT_EQ(ScaledFile(FileOfChain(Linear(1, 1), 60, twice)).ReadCode(), vuxErrBadScaleProperty);

  // Ten doublings make 1,024 copies, which is 3,071 scalers and within the limit. The refusal
  // comes from the 400 coefficients in each copy, so these count towards the size too.
  const Scale longPolynomial{"Polynomial", {{"Coefficients", Doubles(400)}, kFromRaw}};
  EXPECT_EQ(ScaledFile(FileOfChain(longPolynomial, 11, twice)).ReadCode(), vuxErrBadScaleProperty);
}

TEST(ScaledRead, DeliversAnyRangeOfALongChannel) {
  constexpr uint32_t kCount = 2 * 32768;
  std::vector<int16_t> raw(kCount);
  Doubles scaled(kCount);
  for (uint32_t i = 0; i < kCount; ++i) {
    // The pattern repeats only after 30,011 values, so a block read from the wrong place would
    // show. The values stay within 16 bits.
    raw[i] = static_cast<int16_t>(i * 7 % 30011);
    scaled[i] = raw[i] * 0.5 + 1;
  }
  const ScaledFile file(ScaledPlainFile({Linear(0.5, 1)}, raw), vuxOpenModeRead,
                        vuxReadChannelsOnly);

  Destination<double> all(kCount);
  void* destinations[] = {all.data()};
  // Five more values are asked for than there are, and the read must end with the channel.
  VuxFileBufReadMulti(destinations, 0, kCount + 5, file.handle());
  EXPECT_EQ(all.Take(kCount), scaled);

  EXPECT_EQ(file.Read(kChannel, 0, kCount + 5), scaled);
  // The range starts inside the first 32,768 values and ends beyond them.
  EXPECT_EQ(file.Read(kChannel, 3, 40000), Doubles(&scaled[3], &scaled[40003]));
  // A start past the end gives no values and is not an error.
  EXPECT_EQ(file.Read(kChannel, kCount + 1), Doubles{});
}

}  // namespace
}  // namespace vuxo::test
