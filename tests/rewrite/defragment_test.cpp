/*
 * Rewrites fragmented files into a single segment with a matching index file, and checks that
 * values, types, properties, version and byte order survive. Small cases compare exact bytes,
 * while larger ones compare a snapshot taken before the rewrite with one from a fresh open. The
 * last test feeds in files that cannot be copied whole and expects defragmentation, deletion and
 * conversion alike to leave the folder as it was.
 */
#include "tests/rewrite/rewrite_fixture.h"

namespace vuxo::test {
namespace {

using testing::ElementsAre;
using Defragmentation = RewriteFixture;

TEST_F(Defragmentation, WritesOneSegmentAndItsIndex) {
  const FileBytes b = kLittleEndian;
  const std::string unit = b.StringProp("u", "V");
  Put(b.Segment({b.Entry("/"), b.Entry("/'g'/'s'", b.StringIdx(1, 6)),
                 b.Entry("/'g'/'n'", b.Idx(vuxTypeI16, 1), {b.StringProp("u", "A")})},
                b.Strings({"ab"}) + b.Values<int16_t>({1})) +
      b.Segment({b.Entry("/'g'/'n'", b.Idx(vuxTypeI16, 2), {unit}),
                 b.Entry("/'g'/'s'", b.StringIdx(1, 4))},
                b.Values<int16_t>({2, 0x304}) + b.Strings({""})));
  // Leftovers at the temporary path must neither stop the rewrite nor show up in its result.
  WriteWholeFile(tempPath, std::string(1000, 'x'));

  VuxFileDefragmentExA(path.c_str(), tempPath.c_str(), 1, 2, 3, 4);

  // The two lengths, 0x7F and 0x6F, differ by 16, the size of the raw data that follows the
  // header. Of the two values of property u, the later one, "V", is kept.
  const std::string header =
      Hex("0E000000 69120000 7F00000000000000 6F00000000000000 03000000") +  //
      Hex("01000000") + "/" + Hex("FFFFFFFF 00000000") +                     //
      Hex("08000000") + "/'g'/'s'" +
      Hex("1C000000 20000000 01000000 0200000000000000 0A00000000000000 00000000") +
      Hex("08000000") + "/'g'/'n'" + Hex("14000000 02000000 01000000 0300000000000000 01000000") +
      Hex("01000000 75 20000000 01000000 56");
  // The strings come first: end offsets 2 and 2, then "ab", since the second string is empty. The
  // three numbers from both segments follow without a gap. The index repeats the header under its
  // own tag, without raw data.
  EXPECT_EQ(ReadWholeFile(path), "VUXm" + header + Hex("02000000 02000000 6162 0100 0200 0403"));
  EXPECT_EQ(ReadWholeFile(indexPath), "VUXh" + header);
  EXPECT_FALSE(Exists(tempPath));
}

TEST_F(Defragmentation, KeepsEveryTypeInEveryFormat) {
  const std::pair<uint32_t, uint32_t> formats[] = {
      {vuxVersion4712, 0}, {vuxVersion4713, 0}, {vuxVersion4713, vuxOpenFlagBigEndian}};
  for (const auto& [version, flags] : formats) {
    TestFile file(path, vuxOpenModeReplace, flags, version);
    for (uint8_t i = 1; i <= 5; ++i) {
      file.Append("/'g'/'u8'", Ramp<uint8_t>(i));
      file.Append("/'g'/'i16'", Ramp<int16_t>(3, i));
      // The explicit length keeps the zero byte inside the last string; a plain literal would end
      // at it.
      file.Append<std::string>("/'h'/'text'", {std::string(i, 'x'), "", std::string("a\0b", 3)});
      file.Append("/'h'/'double'", Ramp<double>(i, 0.5));
      file.Append<vuxTime>("/'g'/'time'", {{i, 2}});
      file.Append<cmplx64>("/'g'/'c64'", {{1.5F, -2}});
      file.Append<cmplx128>("/'g'/'c128'", {{1.5, -2}});
      // This object has properties but no values, and the property is overwritten in each round.
      file.SetProp("/'g'/'no values'", "round", i);
      file.Flush();
    }
    const std::string before = file.Snapshot();
    file.Close();
    // Skips the 4-byte tag and takes the two 32-bit fields after it, so a change of byte order
    // flag or version would show.
    const std::string tocAndVersion = ReadWholeFile(path).substr(4, 8);

    ASSERT_EQ(Defragment(), vuxOk);
    EXPECT_EQ(Open().Snapshot(), before);
    EXPECT_EQ(ReadWholeFile(path).substr(4, 8), tocAndVersion);
  }
}

TEST_F(Defragmentation, CopiesMoreThanItsBufferHolds) {
  std::vector<std::string> texts(140'000, "t");
  // One string of over a million bytes sits among very short ones, so neither the offsets nor the
  // text divide evenly.
  texts[7] = std::string(1'300'000, 'h') + "uge";
  TestFile file(path);
  for (uint32_t round = 0; round < 3; ++round) {
    // The ramps continue from round to round, so a block copied to the wrong place changes the
    // snapshot.
    file.Append("/'g'/'long'", Ramp<double>(100'003, round * 100'003));
    for (uint32_t i = 0; i < 70; ++i) {
      file.Append("/'g'/'" + std::to_string(i) + "'", Ramp<uint32_t>(i * i % 1000 + 1, round + i));
    }
    if (round == 1) file.Append("/'g'/'text'", texts);
    file.Flush();
  }
  // Here the values of one channel are thinly spread: 1003 dense values of 8 bytes, 8024 bytes in
  // all, go with each single sparse value.
  for (uint32_t round = 0; round < 301; ++round) {
    file.Append("/'g'/'dense'", Ramp<uint64_t>(1003, round * 1003));
    file.Append("/'g'/'sparse'", Ramp<uint32_t>(1, round));
    file.Flush();
  }
  const std::string before = file.Snapshot();
  file.Close();

  ASSERT_EQ(Defragment(), vuxOk);
  EXPECT_EQ(Open().Snapshot(), before);
}

TEST_F(Defragmentation, UntanglesRowsMixedByteOrdersAndPaddedStrings) {
  const FileBytes b = kBigEndian;
  const FileBytes l = kLittleEndian;
  // Builds two interleaved rows, (first, second) and (9, 99), so the values of a and b alternate
  // in the raw data.
  const auto rows = [](FileBytes f, int16_t first, int32_t second) {
    return f
        .Segment(
            {f.Entry("/'g'/'a'", f.Idx(vuxTypeI16, 2)), f.Entry("/'g'/'b'", f.Idx(vuxTypeI32, 2))},
            f.Number(first) + f.Number(second) + f.Number<int16_t>(9) + f.Number(99))
        .Toc(toc::kUsual | toc::kInterleaved);
  };
  Put(rows(l, 1, 10) + rows(b, 2, 20) +
      b.Segment({b.Entry("/'g'/'s'", b.StringIdx(1, 9))},
                b.Strings({"ab"}) + "..." + b.Strings({"cde"}) + ".."));

  ASSERT_EQ(Defragment(), vuxOk);
  EXPECT_EQ(
      ReadWholeFile(path),
      b.Segment(
           {b.Entry("/'g'/'a'", b.Idx(vuxTypeI16, 4)), b.Entry("/'g'/'b'", b.Idx(vuxTypeI32, 4)),
            b.Entry("/'g'/'s'", b.StringIdx(2, 13))},
           b.Values<int16_t>({1, 9, 2, 9}) + b.Values({10, 99, 20, 99}) + b.Strings({"ab", "cde"}))
          .bytes());
}

TEST_F(Defragmentation, RepairsTheFileOfAWriterThatDied) {
  const FileBytes b = kLittleEndian;
  const SegmentBytes segment =
      b.Segment({b.Entry("/'g'/'c'", b.Idx(vuxTypeI32, 2))}, b.Values({1, 2, 3, 4}));
  for (const SegmentBytes& last : {segment, segment.Open()}) {
    // Losing one byte spoils the last of four integers, so 1, 2 and 3 remain and the appended 5
    // follows them. The index file is cut short as well.
    Put(last.bytes().substr(0, last.bytes().size() - 1));
    WriteWholeFile(indexPath, last.indexBytes().substr(0, 20));

    ASSERT_EQ(Defragment(), vuxOk);
    TestFile file(path);
    file.Append<int32_t>("/'g'/'c'", {5});
    file.Flush();
    EXPECT_THAT(file.Read<int32_t>("/'g'/'c'"), ElementsAre(1, 2, 3, 5));
    ExpectSameAsFreshOpen(file);
  }
}

TEST_F(Defragmentation, NoRewriteTouchesAFileThatItCannotCopyWhole) {
  const FileBytes b = kLittleEndian;
  const auto channel = [&](const std::string& idx, const std::string& raw) {
    return b.Segment({b.Entry("/'g'"), b.Entry("/'g'/'c'", idx)}, raw);
  };
  const auto pelko = [&](vuxDataType type) {
    return channel(b.FormatChangingIdx(type, 1, {{5, 0, 0, 0, 0}}, {4}), b.Values({1}))
        .Toc(toc::kUsual | toc::kPelko);
  };
  const std::string plain = channel(b.Idx(vuxTypeI32, 1), b.Values({1}));
  // Several cases put an intact segment next to the bad one, so finding a good part first must not
  // start the rewrite. In the damaged string channel the second string ends at 3, though there are
  // two characters. A cut after 20 bytes falls inside the 28-byte lead-in, one after 40 bytes
  // behind it, and their codes differ.
  const std::pair<int32_t, std::string> cases[] = {
      {vuxErrPelkoNotRewritable, pelko(vuxTypePelkoRaw)},
      {vuxErrPelkoNotRewritable, pelko(vuxTypeI32).bytes() + plain},
      {vuxErrRewriteSubObjects, plain + b.Segment({b.Entry("/'h'/'c'/'sub'")})},
      {vuxErrTypeNotStorable, channel(b.Idx(vuxTypeExtended, 1), std::string(10, 'x'))},
      {vuxErrDimensionTooLarge, channel(b.Idx(vuxTypeI32, 1, 2), b.Values({1, 2}))},
      {vuxErrDamaged, channel(b.StringIdx(2, 10), b.Values({1, 3}) + "ab")},
      {vuxErrDamaged, plain + plain.substr(0, 20)},
      {vuxErrTooLarge, plain + plain.substr(0, 40)},
      {vuxErrXmlFile, "<?xml" + plain},
  };
  for (const auto& [code, bytes] : cases) {
    SCOPED_TRACE(code);
    Put(bytes);
    ExpectEveryRewriteRefused(code);
  }

  // An empty index file stays empty, also when more headers were loaded than it is given at once.
  std::string many;
  while (many.size() <= size_t{2} * 1024 * 1024) many += plain;
  // Both problems come at the very end: a lead-in that breaks off, and a segment whose version
  // differs from the others.
  const std::pair<int32_t, std::string> late[] = {
      {vuxErrDamaged, plain.substr(0, 20)},
      {vuxErrNotSupported, channel(b.Idx(vuxTypeI32, 1), b.Values({1})).Version(vuxVersion4712)},
  };
  for (const auto& [code, last] : late) {
    Put(many + last);
    WriteWholeFile(indexPath, "");
    const auto before = ReadFolder(dir);
    EXPECT_EQ(Defragment(), code);
    EXPECT_EQ(Delete("g", {}, 0, 1), code);
    EXPECT_EQ(Convert(vuxVersion4712), code);
    // Comparing inside EXPECT_TRUE keeps a failure from printing several megabytes of file
    // contents.
    EXPECT_TRUE(ReadFolder(dir) == before) << code;
  }
}

}  // namespace
}  // namespace vuxo::test
