/*
 * Converts hand-built files between versions 4712 and 4713 and compares the result byte for byte
 * with a file built the same way. Going to 4712 stores object names as a property, and going to
 * 4713 turns that property back into the object path, or keeps it under another name. The helpers
 * build the little-endian side, and refused conversions must leave the files as they were.
 */
#include "tests/rewrite/rewrite_fixture.h"

namespace vuxo::test {
namespace {

using Conversion = RewriteFixture;

constexpr FileBytes l = kLittleEndian;

std::string Name(const std::string& name) { return l.StringProp("name", name); }
std::string Obj(const std::string& path, const FileBytes::Pieces& props = {}) {
  return l.Entry(path, l.NoData(), props);
}
std::string File(uint32_t version, const FileBytes::Pieces& entries, const std::string& raw = {}) {
  return l.Segment(entries, raw).Toc(toc::kUsual).Version(version);
}

TEST_F(Conversion, To4712TurnsBigEndianAroundAndStoresTheNames) {
  const FileBytes b = kBigEndian;
  const auto gain = [](FileBytes f) { return f.Prop("gain", vuxTypeI32, f.Number(5)); };
  Put(b.Segment(
      {b.Entry("/"), b.Entry("/'g'", b.NoData(), {gain(b)}),
       b.Entry("/'g'/'z'", b.Idx(vuxTypeComplex64, 1), {b.StringProp("name", "own")}),
       b.Entry("/'g'/'t'", b.Idx(vuxTypeTime, 1)), b.Entry("/'g'/'s'", b.StringIdx(1, 6))},
      b.Values({1.5F, 2.5F}) + b.U64(100) + b.U64(7) + b.Strings({"ab"})));

  ASSERT_EQ(Convert(vuxVersion4712), vuxOk);
  // Bytes are turned within each number, so the two floats of the complex value keep their order,
  // while the two 64-bit halves of the time also change places. A name goes in front of the
  // existing properties, z keeps its own, and the root gets none.
  EXPECT_EQ(ReadWholeFile(path),
            File(vuxVersion4712,
                 {Obj("/"), Obj("/'g'", {Name("g"), gain(l)}),
                  l.Entry("/'g'/'z'", l.Idx(vuxTypeComplex64, 1), {Name("own")}),
                  l.Entry("/'g'/'t'", l.Idx(vuxTypeTime, 1), {Name("t")}),
                  l.Entry("/'g'/'s'", l.StringIdx(1, 6), {Name("s")})},
                 l.Values({1.5F, 2.5F}) + l.U64(7) + l.U64(100) + l.Strings({"ab"})));
  EXPECT_TRUE(Exists(indexPath));
}

TEST_F(Conversion, To4713RenamesObjectsAfterTheirNameProperty) {
  Put(File(
      vuxVersion4712,
      {Obj("/"), Obj("/'g'", {Name("h")}), Obj("/'g'/'a'", {Name("d")}),
       l.Entry("/'g'/'b'", l.Idx(vuxTypeI32, 1), {Name("d")}), Obj("/'g'/'same'", {Name("same")}),
       Obj("/'g'/'blank'", {Name("")}), Obj("/'h'", {Name("")})},
      l.Values({42})));

  ASSERT_EQ(Convert(vuxVersion4713, ""), vuxOk);
  // The group wants the name h, which another group has, so it becomes "h 1" and its channels move
  // with it. Channels a and b both want d: the first gets it and the second becomes "d 1". A name
  // equal to the present one needs no number, and a blank one leaves the path alone.
  EXPECT_EQ(ReadWholeFile(path), File(vuxVersion4713,
                                      {Obj("/", {Name("run")}), Obj("/'h 1'"), Obj("/'h 1'/'d'"),
                                       l.Entry("/'h 1'/'d 1'", l.Idx(vuxTypeI32, 1)),
                                       Obj("/'h 1'/'same'"), Obj("/'h 1'/'blank'"), Obj("/'h'")},
                                      l.Values({42})));
}

TEST_F(Conversion, To4713CanKeepTheNamePropertyUnderAnotherName) {
  const std::string unit = l.StringProp("unit", "V");
  const auto number = [](const char* name) { return l.Prop(name, vuxTypeI32, l.Number(3)); };
  Put(File(vuxVersion4712,
           {Obj("/", {Name("mine")}), Obj("/'g'"), Obj("/'g'/'c'", {number("name"), unit})}));

  // The name of c is an integer, so it cannot become part of a path. Keeping it as "unit" would
  // collide with a property that c already has.
  ExpectRefused(vuxErrNotStringProperty, [&] { return Convert(vuxVersion4713); });
  ExpectRefused(vuxErrPathExists, [&] { return Convert(vuxVersion4713, "unit"); });
  ExpectRefused(vuxErrBadArgument, [&] { return Convert(vuxVersion4713, "QY_UpdateChannelName"); });

  VuxFileFormatConvertA(path.c_str(), tempPath.c_str(), vuxVersion4713, "label");
  EXPECT_EQ(ReadWholeFile(path), File(vuxVersion4713, {Obj("/", {Name("mine")}), Obj("/'g'"),
                                                       Obj("/'g'/'c'", {number("label"), unit})}));
}

TEST_F(Conversion, ChangesNothingForTheSameOrAnUnknownVersion) {
  PutFragments(3);
  ExpectRefused(vuxErrVersionTooNew, [&] { return Convert(4714); });
  // As a target, a version below the known ones gets the same code as one above them.
  ExpectRefused(vuxErrVersionTooNew, [&] { return Convert(4711); });
  // A rewrite would replace this file, so its survival shows that the successful call did no work.
  WriteWholeFile(tempPath, "mine");
  ExpectRefused(vuxOk, [&] { return Convert(vuxVersion4713); });

  // An A form converts its texts before it finds that there is nothing to do.
  const std::string bad = "\xFF";  // no character of the local code page
  for (const auto& texts : {std::pair(bad, std::string()), std::pair(tempPath, bad)}) {
    ExpectRefused(vuxErrInternal, [&] {
      return VuxFileFormatConvertA_NT(path.c_str(), texts.first.c_str(), vuxVersion4713,
                                      texts.second.c_str());
    });
  }
}

}  // namespace
}  // namespace vuxo::test
