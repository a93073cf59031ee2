/*
 * Exercises advanced I/O, where a header first declares the layout of a chunk and raw bytes are
 * then written behind it without naming their channels. The fixture keeps one such file open:
 * WriteHeader declares channels and flushes them, Write sends the bytes, and Seek moves the
 * position for reads or for writes. Raw data needs a header before it, and staged changes have to
 * be flushed or cleared first. Values reads through a handle of its own, so it shows what the file
 * holds, while data() is compared byte by byte.
 */
#include <functional>
#include <numeric>

#include "tests/buffer/buffer_fixture.h"

namespace vuxo::test {
namespace {

// The files are big-endian, so expected bytes have to be built with kBigEndian. With
// vuxOpenFlagAdv alone, the raw data calls answer vuxErrAdvConflict, as the last test shows.
constexpr uint32_t kAdvFlags = vuxOpenFlagBigEndian | vuxOpenFlagAdv | vuxOpenFlagAdvHandle;
// Raw data starts at a multiple of this many bytes, and the expected file sizes are built on it.
constexpr size_t kPage = 4096;

class Advanced : public BufferFixture {
 protected:
  uint32_t handle() const { return m_file.handle(); }

  // Each channel has `count` 32-bit values in a chunk.
  void WriteHeader(const std::vector<std::string>& paths, uint64_t count = 2) {
    // The last argument, 0, puts the values of one channel in a row before those of the next;
    // tests of interleaving declare their channels themselves with 1. An empty list of paths still
    // flushes whatever else is staged, such as a property.
    for (const std::string& path : paths) Declare(m_file, path, vuxTypeI32, count, 0);
    VuxAdvFlushBufedMetaData(false, handle());
  }

  // Hands back the code, so that a test can expect a refusal; Write is for bytes that must be
  // accepted.
  int32_t WriteBytes(const std::string& bytes) {
    return VuxAdvWriteRawData_NT(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, handle());
  }
  void Write(const std::vector<int32_t>& values) {
    EXPECT_EQ(WriteBytes(kBigEndian.Values(values)), vuxOk);
  }
  // Each value equals its place in the raw data, so the values left after a cut show where it was
  // made.
  void WriteRamp(size_t count) {
    std::vector<int32_t> values(count);
    std::iota(values.begin(), values.end(), 0);
    Write(values);
  }

  int32_t Seek(const std::string& path, int64_t offset, bool forWrite,
               uint32_t method = vuxSeekFromStart) {
    const int32_t code =
        VuxAdvSetNextFilePos_NT(offset, method, forWrite, handle(), m_file.Load(path));
    // Load brought the channel into the buffer, where it could get into the next header. The clear
    // also drops whatever the test had staged, so properties for a header have to be set after the
    // seek.
    VuxFileBufClear(handle());
    return code;
  }

  // Where the channel's first value lies in the data file. Moves the read position there.
  uint64_t FirstValueAt(const std::string& path) {
    EXPECT_EQ(Seek(path, 0, false), vuxOk);
    // The library tells how many bytes lie between the read position and the end, so the position
    // is the file's size less that number.
    return data().size() - ValueFrom(VuxAdvGetReadBufSize, handle());
  }

  std::vector<int32_t> Values(const std::string& path, uint64_t first = 0) {
    // The temporary handle opens the file anew for each call and closes it when the expression
    // ends, so no earlier state can colour the result.
    return TestFile(m_path, vuxOpenModeRead, vuxOpenFlagAdvHandle).Read<int32_t>(path, first);
  }

  // The snapshot has to be taken before the close, which ends the handle. An ordinary read-only
  // open must then see the same as the advanced handle did, so the index in the file has to agree
  // with what was kept in memory.
  void CloseAndCompare() {
    VuxFileBufFlush(vuxFlushPending, handle());  // counts a short last chunk
    const std::string live = m_file.Snapshot();
    VuxAdvFileClose(false, 0, handle());
    EXPECT_EQ(TestFile(m_path, vuxOpenModeRead).Snapshot(), live);
  }

  TestFile m_file = Create(kAdvFlags);
};

// A chunk is two values of each channel, 16 bytes. After 1, 2, 11 it is incomplete and counts for
// nothing, not even for kA, whose two values are there; the 12 completes it.
TEST_F(Advanced, ChunksCountAsTheirBytesArrive) {
  EXPECT_EQ(WriteBytes("x"), vuxErrAdvWriteRefused);
  WriteHeader({kA, kB});
  EXPECT_THAT(Values(kA), IsEmpty());
  Write({1, 2, 11});
  EXPECT_THAT(Values(kA), IsEmpty());
  Write({12});
  WriteHeader({kA, kB});  // the same layout needs no header
  // These 8 bytes are half a chunk. When the next header ends the segment, they are shared out in
  // proportion, so 3 goes to kA and 13 to kB.
  Write({3, 13});
  EXPECT_THAT(Values(kB), ElementsAre(11, 12));

  WriteHeader({kA, kB});  // but a short chunk ends the segment
  Write({4, 5, 14, 15});
  EXPECT_THAT(Values(kA), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_THAT(Values(kB), ElementsAre(11, 12, 13, 14, 15));
  CloseAndCompare();

  const FileBytes b = kBigEndian;
  const SegmentBytes first =
      b.Segment({b.Entry(kA, b.Idx(vuxTypeI32, 2)), b.Entry(kB, b.Idx(vuxTypeI32, 2))},
                b.Values({1, 2, 11, 12, 3, 13}));
  EXPECT_THAT(data(),
              testing::StartsWith(first.Padding(kPage - first.indexBytes().size()).bytes()));
  // The first header fills one page and is followed by 24 bytes of raw data. The second header
  // begins right behind them and is padded up to the next page, where its 16 bytes of raw data
  // start.
  EXPECT_EQ(data().size(), 2 * kPage + 16);
}

// Raw data begins on a page of its own, so a header that fills its last page is followed by a whole
// page of padding. Without it, a reader could not tell a header written by advanced I/O.
TEST_F(Advanced, AHeaderThatEndsOnAPageIsFollowedByAFullPage) {
  const FileBytes b = kBigEndian;
  const auto segment = [&](const std::string& note, const std::vector<int32_t>& values) {
    return b.Segment({b.Entry(kA, b.Idx(vuxTypeI32, 2), {b.StringProp("note", note)}),
                      b.Entry(kB, b.Idx(vuxTypeI32, 2))},
                     b.Values(values));
  };
  // Every character of the note adds one byte to the header, so the length that is missing to a
  // full page is measured with an empty note first.
  const std::string note(kPage - segment("", {}).indexBytes().size(), 'n');
  ASSERT_EQ(segment(note, {}).indexBytes().size(), kPage);
  m_file.SetProp(kA, "note", note);
  WriteHeader({kA, kB});
  Write({1, 2, 11, 12, 3, 13});  // a chunk, and a short one

  // The logger dies here, and its segment stays open. Whether the last bytes are a short chunk or
  // the start of a whole one is not known, so they are nobody's values.
  const std::string left = m_dir / "left.vuxo";
  WriteWholeFile(left, data());
  TestFile reader(left, vuxOpenModeRead);
  EXPECT_THAT(reader.Read<int32_t>(kA), ElementsAre(1, 2));
  EXPECT_THAT(reader.Read<int32_t>(kB), ElementsAre(11, 12));

  // The close completes the segment, and now the short chunk is known to be one: 3 and 13 become
  // values, which the copy made before did not show.
  m_file.Close();
  // A plain truth check keeps a failure from printing pages of bytes.
  EXPECT_TRUE(data() == segment(note, {1, 2, 11, 12, 3, 13}).Padding(kPage).bytes())
      << "not the header, a page of zeros and the raw data";
  EXPECT_THAT(Values(kA), ElementsAre(1, 2, 3));
  EXPECT_THAT(Values(kB), ElementsAre(11, 12, 13));
}

TEST_F(Advanced, ChannelsLieInTheOrderOfTheirDeclarations) {
  // This puts kA into the buffer first. The declarations below name kB first, and the raw data has
  // to follow them, so 11 and 12 belong to kB.
  m_file.Obj(kA);
  WriteHeader({kB, kA});
  Write({11, 12, 1, 2});
  EXPECT_THAT(Values(kA), ElementsAre(1, 2));

  // A declaration that is refused is none.
  EXPECT_EQ(VuxObjSetIdx_NT(vuxTypeDouble, 0, 1, 2, 0, handle(), m_file.Obj(kA)),
            vuxErrTypeMismatch);
  // If the refused declaration had counted, kA would stand before kC and would receive 21 and 22.
  WriteHeader({kC, kA});
  Write({21, 22, 3, 4});
  EXPECT_THAT(Values(kA), ElementsAre(1, 2, 3, 4));
  CloseAndCompare();
}

TEST_F(Advanced, ReadsAndWritesKeepPositionsOfTheirOwn) {
  WriteHeader({kA, kB});
  Write({1, 2, 11, 12});
  std::string bytes(8, '\0');
  void* buffer = bytes.data();
  // The write position is at the end by now, yet the read starts at the first raw byte. After
  // these 8 bytes and the next 16 written, 32 less 8 leaves 24 to read.
  VuxAdvReadRawData(&buffer, 8, 0, handle());
  EXPECT_EQ(bytes, kBigEndian.Values({1, 2}));
  Write({3, 4, 13, 14});
  EXPECT_EQ(ValueFrom(VuxAdvGetReadBufSize, handle()), 24U);

  // kB has 11, 12, 13, 14, so two values before its end is the 13, in the second chunk.
  EXPECT_EQ(Seek(kB, -2, false, vuxSeekFromEnd), vuxOk);
  VuxAdvReadRawData(&buffer, 8, 0, handle());
  EXPECT_EQ(bytes, kBigEndian.Values({13, 14}));
  EXPECT_EQ(VuxAdvReadRawData_NT(&buffer, 8, 0, handle()), vuxErrEndOfData);
  // A target before the first value, or counted forward from the end, is a bad argument, while one
  // beyond the four values counted from the start is the end of the data.
  EXPECT_EQ(Seek(kA, -1, false), vuxErrBadArgument);
  EXPECT_EQ(Seek(kA, 1, false, vuxSeekFromEnd), vuxErrBadArgument);
  EXPECT_EQ(Seek(kA, 5, false), vuxErrEndOfData);
  for (const bool forWrite : {false, true}) {  // and the positions stay where they were
    EXPECT_EQ(Seek(kA, int64_t{1} << 20, forWrite, vuxSeekFromCurrent), vuxErrEndOfData);
  }
  EXPECT_EQ(ValueFrom(VuxAdvGetReadBufSize, handle()), 0U);
  EXPECT_EQ(Seek("/'no'", 0, false), vuxErrObjectNotFound);

  // Value 1 of kB lies inside the first chunk, behind both values of kA. Writing there replaces
  // the 12 and leaves the rest of the file as it is.
  EXPECT_EQ(Seek(kB, 1, true), vuxOk);
  Write({99});
  EXPECT_THAT(Values(kB), ElementsAre(11, 99, 13, 14));
  CloseAndCompare();
}

TEST_F(Advanced, AHeaderInTheLastSegmentStartsANewEnd) {
  WriteHeader({kA, kB});
  WriteRamp(4 * kPage);
  // Value 2 of kA opens the second chunk. A header there makes everything behind it disappear,
  // since no segment follows that would have to be kept, so kA is left with 0 and 1.
  EXPECT_EQ(Seek(kA, 2, true), vuxOk);
  WriteHeader({kC}, 1);
  EXPECT_THAT(Values(kC), IsEmpty());
  Write({7, 8});
  EXPECT_THAT(Values(kA), ElementsAre(0, 1));
  EXPECT_THAT(Values(kC), ElementsAre(7, 8));
  EXPECT_EQ(FirstValueAt(kC) % kPage, 0u);
  CloseAndCompare();
}

TEST_F(Advanced, WritingOverTheMiddleKeepsTheSegmentsBehindIt) {
  const std::string last = "/'h'/'last'";
  WriteHeader({kA}, 1);
  WriteRamp(2 * kPage);
  WriteHeader({kB}, 1);
  Write({5});
  WriteHeader({last}, 1);
  Write({6});

  // The target is in the first of three segments. The new header and its raw data take over bytes
  // that the file already has, so the size stays the same and the segments of kB and last remain.
  EXPECT_EQ(Seek(kA, 3, true), vuxOk);
  const size_t size = data().size();
  WriteHeader({kC}, 1);
  EXPECT_EQ(data().size(), size);
  EXPECT_THAT(Values(kA), ElementsAre(0, 1, 2));
  EXPECT_THAT(Values(kB), ElementsAre(5));
  // The old bytes up to the next segment already count as values of kC, so its count tells how
  // many fit. One more runs into the lead-in of kB's segment, and kB is gone while last, the
  // segment behind it, can still be read.
  WriteRamp(Values(kC).size() + 1);  // one value into the next lead-in
  EXPECT_THAT(m_file.Paths(), UnorderedElementsAre(kA, kC, last));
  EXPECT_THAT(Values(last), ElementsAre(6));
  EXPECT_EQ(FirstValueAt(kC) % kPage, 0u);
  CloseAndCompare();
}

TEST_F(Advanced, AWriteThatWouldDamageTheFileIsRefused) {
  WriteHeader({kA}, 1);
  Write({1});
  WriteHeader({kB}, 1);
  Write({2});
  WriteHeader({kC, kB}, 1);  // refers to the index of the segment before
  Write({3, 4});
  const std::string before = data();

  // Four bytes would fit in the place of kA's value. The fifth would hit the lead-in of kB's
  // segment, whose index the segment after it still needs, so the whole write is refused and not
  // just its last byte.
  EXPECT_EQ(Seek(kA, 0, true), vuxOk);
  EXPECT_EQ(WriteBytes("12345"), vuxErrAdvWriteRefused);
  EXPECT_EQ(Seek(kB, 0, false), vuxOk);
  EXPECT_EQ(Seek(kB, -8, true, vuxSeekFromCurrent), vuxOk);  // inside a header
  EXPECT_EQ(WriteBytes("1"), vuxErrAdvWriteRefused);
  EXPECT_EQ(data(), before);
  CloseAndCompare();
}

TEST_F(Advanced, AHeaderMayNotChangeWhatLaterSegmentsHold) {
  WriteHeader({kA, kB});
  WriteRamp(2 * kPage);
  // The new property is what makes a second header necessary, since the layout alone would not.
  m_file.SetProp(kA, "unit", "V");
  WriteHeader({kA, kB});  // goes on with the list before, and does not mention kB
  Write({1, 2, 11, 12, 3, 13});
  const std::string before = data();

  EXPECT_EQ(Seek(kA, 2, true), vuxOk);
  // The later segment continues the list of channels before it. With kC in that list in place of
  // kA and kB, its values would belong to other channels.
  EXPECT_EQ(CodeOf([&] { WriteHeader({kC}); }), vuxErrAdvWriteRefused);
  EXPECT_EQ(data(), before);
  // The ramp of 8192 values gave each of the two channels 4096, which is kPage, so reading from
  // that index shows only what the last segment holds.
  EXPECT_THAT(Values(kB, kPage), ElementsAre(11, 12, 13));
}

TEST_F(Advanced, AHeaderMayNotMakeALaterOneContradictItself) {
  const auto writeGroups = [&](const std::string& first, uint64_t count) {
    // Staging both groups puts the interleaved channels into blocks, and the channels of a block
    // need the same number of values in a chunk.
    m_file.Obj("/'g'");
    m_file.Obj("/'h'");
    for (const std::string& path : {first, kB}) Declare(m_file, path, vuxTypeI32, count, 1);
    VuxAdvFlushBufedMetaData(false, handle());
  };
  writeGroups(kA, 4);
  WriteRamp(2 * kPage);
  writeGroups(kC, 4);  // refers to the index of kB in the segment before

  EXPECT_EQ(Seek(kA, 4, true), vuxOk);
  // The later header says 4 for kC itself and takes the count of kB from the segment before. A new
  // header with 2 there would leave it with 4 and 2 in one block.
  EXPECT_EQ(CodeOf([&] { writeGroups(kA, 2); }), vuxErrAdvWriteRefused);
}

// With this header, every channel behind it would keep as many values, the first of them in its
// place, and yet values would change hands: the later segments end in short chunks, which the
// header's layout would share out otherwise.
TEST_F(Advanced, AHeaderMayNotHandLaterValuesToAnotherChannel) {
  // The test builds the file itself, so the fixture's handle has to let go of it first. Seek works
  // on that handle, so the position is set below through the new one.
  m_file.Close();
  const FileBytes b = kBigEndian;
  std::vector<int32_t> earlier(995);  // 199 chunks
  std::iota(earlier.begin(), earlier.end(), 0);
  const SegmentBytes first = b.Segment(
      {b.Entry(kA, b.Idx(vuxTypeI32, 3)), b.Entry(kB, b.Idx(vuxTypeI32, 2))}, b.Values(earlier));
  // The later segments begin where the raw data behind a new header would.
  WriteWholeFile(m_path, first.Padding(kPage - first.bytes().size()) +
                             b.RawSegment(b.Values({101, 102, 103, 111, 112, 104, 0})) +
                             b.RawSegment(b.Values({105, 113, 114, 115, 0})));
  const auto expectLaterValues = [&] {
    const std::vector<int32_t> ofA = Values(kA);
    const std::vector<int32_t> ofB = Values(kB);
    EXPECT_THAT(std::vector(ofA.end() - 5, ofA.end()), ElementsAre(101, 102, 103, 104, 105));
    EXPECT_THAT(std::vector(ofB.end() - 5, ofB.end()), ElementsAre(111, 112, 113, 114, 115));
  };
  expectLaterValues();
  const std::string before = data();

  TestFile file(m_path, vuxOpenModeReadWrite, kAdvFlags);
  VuxAdvSetNextFilePos(300, vuxSeekFromStart, true, file.handle(), file.Load(kA));
  VuxFileBufClear(file.handle());
  // The new chunk would hold 3 values of each channel where the old one holds 3 and 2.
  for (const std::string& path : {kA, kB}) Declare(file, path, vuxTypeI32, 3, 0);
  EXPECT_EQ(VuxAdvFlushBufedMetaData_NT(false, file.handle()), vuxErrAdvWriteRefused);
  EXPECT_TRUE(data() == before) << "the file changed";
  expectLaterValues();
}

TEST_F(Advanced, AHeaderMayChangeTheChunksOfLaterValuesThatStayInPlace) {
  // Only the first header mentions the group, so the second has a different list of objects. It
  // cannot simply go on with the first and takes just the index of kA from it.
  m_file.Obj("/'g'");
  WriteHeader({kA});
  WriteRamp(2 * kPage);
  WriteHeader({kA});  // a new list, with the index of the segment before
  Write({-1, -2, -3, -4, -5});

  EXPECT_EQ(Seek(kA, 2, true), vuxOk);
  // The later segment takes its index from here, so its five values are now cut into chunks of 3
  // and 2 in place of 2, 2 and 1. With one channel they keep their order either way, so the header
  // is accepted.
  WriteHeader({kA}, 3);
  const std::vector<int32_t> values = Values(kA);
  EXPECT_THAT(std::vector(values.end() - 5, values.end()), ElementsAre(-1, -2, -3, -4, -5));
  CloseAndCompare();
}

TEST_F(Advanced, ARefusedWriteLeavesTheSegmentInItsWay) {
  m_file.SetProp("/", "site", "north");
  // This header carries just the property of the root, so no raw data follows and the next segment
  // begins exactly one page later.
  WriteHeader({});
  WriteHeader({kA});
  Write({1, 2});
  const std::string before = data();

  EXPECT_EQ(Seek(kA, 0, false), vuxOk);
  // A relative offset is in bytes. The raw data of kA starts on the third page, and going back
  // 4096 values of 4 bytes each would end before the start of the file.
  EXPECT_EQ(Seek(kA, -int64_t{kPage}, true, vuxSeekFromCurrent), vuxOk);  // the second lead-in
  EXPECT_EQ(WriteBytes("1234"), vuxErrAdvWriteRefused);
  EXPECT_EQ(data(), before);
  CloseAndCompare();
}

TEST_F(Advanced, AHeaderRepeatsWhatOnlyTheSegmentsThatItReplacesKnew) {
  // The first call adds a group, a property and a new unit in a second segment. The second call
  // stages the same things from within the first segment and so writes over the only place that
  // told of them. If it left them out as already known, they would be lost.
  const auto describe = [&] {
    m_file.Obj("/'h'");
    m_file.SetProp("/'g'", "site", "north");
    m_file.SetProp(kA, "unit", "mV");
    WriteHeader({kA});
  };
  m_file.SetProp(kA, "unit", "V");
  WriteHeader({kA});
  Write({1, 2, 3, 4});
  describe();
  Write({5, 6});

  EXPECT_EQ(Seek(kA, 2, true), vuxOk);
  describe();
  EXPECT_THAT(Values(kA), ElementsAre(1, 2));
  EXPECT_THAT(m_file.Paths(), UnorderedElementsAre(kA, "/'g'", "/'h'"));
  EXPECT_EQ(m_file.Prop<std::string>(kA, "unit"), "mV");
  CloseAndCompare();
}

TEST_F(Advanced, APropertyThatWasWrittenOverLeavesTheCopiesOfItToo) {
  WriteHeader({kA});
  Write({1, 2});
  m_file.SetProp(kA, "unit", "V");
  WriteHeader({kA});
  Write({3, 4});
  TestFile reader(m_path, vuxOpenModeRead, vuxOpenFlagAdvHandle);
  // The reader now knows the property from the second header, before that header is written over.
  reader.Load();

  EXPECT_EQ(Seek(kA, 1, true), vuxOk);
  // The 5 replaces the 2, and the 6 and 7 run into the second lead-in, so that segment is gone and
  // all three are values of the first. The reader must then report an error and not give out the
  // bytes that lie where the property was.
  Write({5, 6, 7});
  EXPECT_EQ(CodeOf([&] { reader.Prop<std::string>(kA, "unit"); }), vuxErrBadProperty);
  EXPECT_THAT(Values(kA), ElementsAre(1, 5, 6, 7));
}

TEST_F(Advanced, AHeaderIsRefusedInsideAnotherOrWithARename) {
  WriteHeader({kA});
  Write({1, 2, 3, 4});
  const std::string before = data();

  EXPECT_EQ(Seek(kA, 2, true), vuxOk);
  // Setting "name" renames the channel, which a header at the end may do but one in the middle of
  // the file may not.
  m_file.SetProp(kA, "name", "renamed");
  EXPECT_EQ(CodeOf([&] { WriteHeader({}); }), vuxErrAdvWriteRefused);
  VuxFileBufClear(handle());

  EXPECT_EQ(Seek(kA, 0, false), vuxOk);
  EXPECT_EQ(Seek(kA, -8, true, vuxSeekFromCurrent), vuxOk);
  EXPECT_EQ(CodeOf([&] { WriteHeader({kB}); }), vuxErrAdvWriteRefused);
  EXPECT_EQ(data(), before);
}

TEST_F(Advanced, RawDataIsRefusedBehindAHeaderThatWasNotMeantForIt) {
  m_file.Close();
  constexpr uint32_t kFlags = vuxOpenFlagBigEndian | vuxOpenFlagAdvHandle;
  TestFile first = Create(kFlags);
  TestFile second(m_path, vuxOpenModeReadWrite, kFlags);
  const auto writeHeader = [](TestFile& file, const std::string& path) {
    Declare(file, path, vuxTypeI32, 1, 0);
    VuxAdvFlushBufedMetaData(false, file.handle());
  };
  writeHeader(first, kA);
  writeHeader(second, kB);
  // The last header in the file is the one from the second handle, for kB. Bytes from the first
  // handle would be read as values of kB though they were meant for kA.
  EXPECT_EQ(VuxAdvWriteRawData_NT("1234", 4, 0, first.handle()), vuxErrAdvWriteRefused);

  second.Append<int32_t>(kC, {0});  // a second header since the declaration
  VuxAdvFlushBufedMetaData(false, second.handle());
  EXPECT_EQ(VuxAdvWriteRawData_NT("1234", 4, 0, second.handle()), vuxErrAdvWriteRefused);
  // Three headers of one page each, and not one byte of raw data.
  EXPECT_EQ(data().size(), 3 * kPage);
}

TEST_F(Advanced, ADeclaredChannelIsNeverHeldBack) {
  // A minimum of 100 would hold back a channel with a single value. If kA were left out of the
  // header, the first raw value, 1, would be read as kB's.
  VuxObjRawMinBufSizeSet(100, handle(), m_file.Obj(kA));
  Declare(m_file, kA, vuxTypeI32, 1, 0);
  Declare(m_file, kB, vuxTypeI32, 1, 0);
  m_file.Flush();
  Write({1, 11});
  EXPECT_THAT(Values(kB), ElementsAre(11));
  CloseAndCompare();
}

TEST_F(Advanced, ATruncatingCloseLeavesNoHalfHeader) {
  WriteHeader({kA});
  Write({1, 2});
  WriteHeader({kB});
  Write({3, 4});
  EXPECT_EQ(Seek(kB, 0, false), vuxOk);
  // The write position is now inside the second header. Cutting there would leave a part of it, so
  // the close cuts at its start, which lies one page and the 8 bytes of kA's values into the file.
  EXPECT_EQ(Seek(kB, -8, true, vuxSeekFromCurrent), vuxOk);
  VuxAdvFileClose(true, 0, handle());
  EXPECT_EQ(data().size(), kPage + 8);
  EXPECT_THAT(Values(kA), ElementsAre(1, 2));
}

TEST_F(Advanced, ATruncatingCloseCutsAtTheWritePosition) {
  WriteHeader({kA, kB});
  Write({1, 2, 11, 12, 3, 4, 13, 14});
  WriteHeader({kC});
  Write({5, 6});
  // Value 2 of kA starts the second chunk, so the cut leaves one page and one chunk of 16 bytes,
  // and the segment of kC goes with the rest.
  EXPECT_EQ(Seek(kA, 2, true), vuxOk);
  VuxAdvFileClose(true, 0, handle());
  EXPECT_EQ(data().size(), kPage + 16);

  // The file has to be an ordinary one again: a plain handle adds to it, and its value follows 12
  // directly.
  TestFile file(m_path);
  file.Append<int32_t>(kB, {15});
  file.Flush();
  EXPECT_THAT(file.Paths(), ElementsAre(kA, kB));
  EXPECT_THAT(file.Read<int32_t>(kB), ElementsAre(11, 12, 15));
}

TEST_F(Advanced, SeveralGroupsAreInterleavedEachInItsOwnBlock) {
  const std::string other = "/'h'/'a'";
  m_file.Obj("/'g'");
  m_file.Obj("/'h'");
  Declare(m_file, kA, vuxTypeI32, 2, 1);
  // kA already has 2 rows in this block, so 3 rows are refused at the declaration. The next line
  // shows that the refusal does not stand in the way of a correct one.
  EXPECT_EQ(CodeOf([&] { Declare(m_file, kB, vuxTypeI16, 3, 1); }), vuxErrLayout);
  Declare(m_file, kB, vuxTypeI16, 2, 1);
  Declare(m_file, other, vuxTypeI32, 1, 1);
  VuxAdvFlushBufedMetaData(false, handle());
  const FileBytes b = kBigEndian;
  // A chunk is two rows of 4 and 2 bytes for the first group, then one row of 4 bytes for the
  // second, 16 bytes together. The first round writes 0, 0, 1, -1 and then 100.
  for (const int32_t n : {0, 2}) {
    const auto row = [&](int32_t i) { return b.Number(i) + b.Number(static_cast<int16_t>(-i)); };
    EXPECT_EQ(WriteBytes(row(n) + row(n + 1) + b.Number(100 + n)), vuxOk);
  }
  EXPECT_THAT(Values(kA), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(m_file.Read<int16_t>(kB), ElementsAre(0, -1, -2, -3));
  EXPECT_THAT(Values(other), ElementsAre(100, 102));
  EXPECT_THAT(data(), testing::HasSubstr(
                          b.FormatChangingIdx(vuxTypeI16, 2, {{3, 0, 4, 0, 0xFFFFFFFF}}, {6, 4})));
  EXPECT_EQ(m_file.Prop<std::string>("/'h'", "QY_Scale[0]_Scale_Type"), "AdvancedAPI");

  // A second header finds that scale and adds no other.
  m_file.Obj("/'g'");
  m_file.Obj("/'h'");
  Declare(m_file, kA, vuxTypeI32, 2, 1);
  Declare(m_file, kB, vuxTypeI16, 2, 1);
  Declare(m_file, other, vuxTypeI32, 1, 1);
  VuxAdvFlushBufedMetaData(false, handle());
  EXPECT_EQ(m_file.Prop<uint32_t>("/'h'", "QY_Number_Of_Scales"), 1U);
  CloseAndCompare();

  // The channels keep this form.
  TestFile again(m_path, vuxOpenModeReadWrite, kAdvFlags);
  EXPECT_EQ(CodeOf([&] { again.Append<int32_t>(kA, {4}); }), vuxErrLayout);
  // The declaration itself is accepted, and the clash with the interleaved form in the file shows
  // only at the flush.
  Declare(again, kA, vuxTypeI32, 2, 0);
  ExpectFlushFails(again, vuxErrLayout);
}

// The marker stands for the scale below it, so a group's own scale goes on scaling its channels,
// whether it was staged with the header or already lies in the file.
TEST_F(Advanced, TheMarkerOfAGroupKeepsTheGroupsOwnScale) {
  const std::string other = "/'h'/'a'";
  const auto writeHeader = [&] {
    m_file.Obj("/'g'");
    m_file.Obj("/'h'");
    Declare(m_file, kA, vuxTypeI32, 1, 1);
    Declare(m_file, kB, vuxTypeI32, 1, 1);
    Declare(m_file, other, vuxTypeI32, 1, 1);
    VuxAdvFlushBufedMetaData(false, handle());
  };
  int32_t scale = -1;
  VuxScaleCreateLinear(vuxScaleInputRaw, handle(), m_file.Obj("/'g'"), &scale, 2, 1);
  writeHeader();
  Write({1, 11, 100});
  // Nothing is staged for the group's scale this time, so the header has to take it from the file.
  // The count of 2 below shows that neither the scale nor the marker was added again.
  writeHeader();
  Write({2, 12, 200});

  EXPECT_EQ(m_file.Prop<uint32_t>("/'g'", "QY_Number_Of_Scales"), 2U);
  EXPECT_EQ(m_file.Prop<std::string>("/'g'", "QY_Scale[0]_Scale_Type"), "Linear");
  EXPECT_EQ(m_file.Prop<std::string>("/'g'", "QY_Scale[1]_Scale_Type"), "AdvancedAPI");
  // The group's scale doubles and adds 1, so 1 and 2 read as 3 and 5, and 11 and 12 as 23 and 25.
  // The other group has no scale of its own, and its values stay as written.
  EXPECT_THAT(m_file.Read<double>(kA), ElementsAre(3, 5));
  EXPECT_THAT(m_file.Read<double>(kB), ElementsAre(23, 25));
  EXPECT_THAT(m_file.Read<int32_t>(other), ElementsAre(100, 200));
  CloseAndCompare();
}

TEST_F(Advanced, OneGroupIsInterleavedRowByRow) {
  Declare(m_file, kA, vuxTypeI32, 2, 1);
  Declare(m_file, kB, vuxTypeI32, 2, 1);
  // A channel without values has no place in a row, so no count to disagree with.
  EXPECT_EQ(CodeOf([&] { Declare(m_file, kC, vuxTypeI32, 0, 1); }), vuxOk);
  VuxAdvFlushBufedMetaData(false, handle());
  // Each row is one value of kA and one of kB. A chunk was declared with two rows, but a single
  // complete row of a short chunk counts too, so three rows are read and the 4 is left over.
  Write({1, 11, 2, 12, 3, 13, 4});  // half a row counts for nothing
  // Row 1 is 2, 12, so value 1 of kB is the fourth number of the raw data.
  EXPECT_EQ(Seek(kB, 1, false), vuxOk);
  const size_t readPos = data().size() - ValueFrom(VuxAdvGetReadBufSize, handle());
  EXPECT_EQ(data().substr(readPos, 4), kBigEndian.Values({12}));
  CloseAndCompare();
  EXPECT_THAT(Values(kA), ElementsAre(1, 2, 3));
  EXPECT_THAT(Values(kB), ElementsAre(11, 12, 13));
  EXPECT_THAT(Values(kC), IsEmpty());
}

TEST_F(Advanced, StagedValuesDescribeAChunkUntilTheyAreCleared) {
  // The two zeros are never written as values: they declare two values of kA in a chunk. Taking
  // back the index of kB leaves it without a place in the chunk, so the 8 bytes written later are
  // both kA's.
  m_file.Append<int32_t>(kA, {0, 0});
  m_file.Append<int32_t>(kB, {0});
  VuxAdvClearIdx(handle(), m_file.Obj(kB));
  EXPECT_EQ(WriteBytes("1234"), vuxErrTransactionPending);
  // They describe the layout only, so a count of the file's values leaves them out when it is
  // allowed while changes are pending.
  uint32_t count = UINT32_MAX;
  VuxSetAPIFlags(0);
  EXPECT_EQ(VuxObjRawGetCnt_NT(&count, 0, 1, handle(), m_file.Obj(kA)), vuxOk);
  VuxSetAPIFlags(vuxAPIFlagRefusePendingReads);
  EXPECT_EQ(count, 0U);
  VuxAdvFlushBufedMetaData(false, handle());
  Write({1, 2});
  EXPECT_THAT(Values(kA), ElementsAre(1, 2));

  m_file.Append<int32_t>(kC, {0});
  // Passing true drops the staged layouts before the header is written, so kC gets into the file
  // without a place for raw data.
  VuxAdvFlushBufedMetaData(true, handle());
  EXPECT_EQ(WriteBytes("1234"), vuxErrAdvWriteRefused);  // they would belong to no channel
  CloseAndCompare();
}

TEST_F(Advanced, ADeclarationIsNotClearedForValuesThatWereStagedBeforeIt) {
  m_file.Append<int32_t>(kA, {0});
  VuxFileBufClear(handle());
  Declare(m_file, kA, vuxTypeI32, 2, 0);
  VuxAdvClearIdx(handle(), m_file.Obj(kA));
  VuxAdvFlushBufedMetaData(false, handle());
  Write({1, 2});
  EXPECT_THAT(Values(kA), ElementsAre(1, 2));
  CloseAndCompare();
}

// A header flush of an empty buffer writes nothing, nor marks the segment that the next flush
// writes.
TEST_F(Advanced, AHeaderOfAnEmptyBufferIsNone) {
  std::string written[2];
  // The two files differ only in the extra header flush. The flag also picks the slot in written:
  // 0 for the plain file and 1 for the other.
  for (const bool withHeader : {false, true}) {
    const std::string path = m_dir / (withHeader ? "header.vuxo" : "plain.vuxo");
    TestFile file(path, vuxOpenModeReplace);
    file.Append<int32_t>(kA, {1});
    file.Flush();
    if (withHeader) VuxAdvFlushBufedMetaData(false, file.handle());
    file.SetProp(kA, "unit", "V");
    file.Flush();
    file.Close();
    written[withHeader] = ReadWholeFile(path);
  }
  EXPECT_EQ(written[1], written[0]);
}

TEST_F(Advanced, RawDataMayGoOnWhereAnEarlierOpenStopped) {
  WriteHeader({kA});
  Write({1, 2});
  m_file.Close();
  TestFile again(m_path, vuxOpenModeReadWrite, kAdvFlags);
  // Opened again, the handle reads from the first raw byte, so both values are still ahead of it.
  // Its writes go on at the end without a new header, since the last one already describes them.
  EXPECT_EQ(ValueFrom(VuxAdvGetReadBufSize, again.handle()), 8U);
  VuxAdvWriteRawData(kBigEndian.Values({3, 4}).data(), 8, 0, again.handle());
  EXPECT_THAT(Values(kA), ElementsAre(1, 2, 3, 4));
  ExpectSameAsFreshOpen(again);
}

// Whichever channel the first raw byte belongs to, and wherever that channel stands in the table.
TEST_F(Advanced, AFileOpenedAgainIsReadFromItsFirstRawByte) {
  const auto write = [&](const std::vector<std::string>& paths,
                         const std::vector<int32_t>& values) {
    WriteHeader(paths);
    Write(values);
  };
  const struct {
    const char* name;
    std::function<void()> log;
    std::vector<int32_t> first;
  } cases[] = {
      {"one header",
       [&] {
         write({kA, kB}, {1, 2, 11, 12});
       },
       {1, 2}},
      {"the first channel in the table, with values only later",
       [&] {
         // kA gets the first place in the table without any values, so a read that started at the
         // first channel's values would give 1 and 2 where the first raw bytes are 11 and 12.
         m_file.Obj(kA);
         write({kB}, {11, 12});
         write({kA}, {1, 2});
       },
       {11, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handle has to be closed before the file is made anew, so that each case starts without
    // the segments of the one before.
    m_file.Close();
    m_file = Create(kAdvFlags);
    c.log();
    m_file.Close();
    m_file = TestFile(m_path, vuxOpenModeReadWrite, kAdvFlags);
    std::string bytes(8, '\0');
    void* buffer = bytes.data();
    EXPECT_EQ(VuxAdvReadRawData_NT(&buffer, 8, 0, handle()), vuxOk);
    EXPECT_EQ(bytes, kBigEndian.Values(c.first));
  }
}

// What another handle staged before would land where the advanced handle's raw data goes.
TEST_F(Advanced, AHandleBesideTheAdvancedOneFlushesNothing) {
  const std::string path = m_dir / "shared.vuxo";
  const uint32_t plainFlags = vuxOpenFlagAdvHandle | vuxOpenFlagBigEndian;
  TestFile plain(path, vuxOpenModeReplace, plainFlags);
  // The value is staged before the advanced handle opens the file and is not flushed, so it is
  // still waiting when the refusals are tested.
  plain.Append<int32_t>(kA, {1});
  TestFile adv(path, vuxOpenModeReadWrite, kAdvFlags);
  Declare(adv, kB, vuxTypeI32, 1, 0);
  VuxAdvFlushBufedMetaData(false, adv.handle());
  const std::string before = ReadWholeFile(path);

  for (const uint32_t mode : {vuxFlushPending, vuxFlushForce, vuxFlushFinish}) {
    EXPECT_EQ(VuxFileBufFlush_NT(mode, plain.handle()), vuxErrAdvConflict) << mode;
  }
  EXPECT_EQ(VuxAdvFlushBufedMetaData_NT(true, plain.handle()), vuxErrAdvConflict);
  int32_t id = -1;
  VuxFileBufGetObjIdFromPathU(kA.c_str(), plain.handle(), &id);
  uint64_t staged = UINT64_MAX;
  VuxObjRawGetCntIM(&staged, 0, false, plain.handle(), static_cast<uint32_t>(id), 0);
  EXPECT_EQ(staged, 1U);  // the refusal came before the indexes were cleared

  // This handle has nothing staged, so its flushes succeed, but they must not touch the file
  // either, not even with the mode that finishes it.
  TestFile idle(path, vuxOpenModeReadWrite, plainFlags);
  // It has nothing to write, and the advanced storage's close completes the segments.
  for (const uint32_t mode : {vuxFlushPending, vuxFlushForce, vuxFlushFinish}) {
    EXPECT_EQ(VuxFileBufFlush_NT(mode, idle.handle()), vuxOk) << mode;
  }
  EXPECT_EQ(ReadWholeFile(path), before);
  EXPECT_EQ(VuxAdvWriteRawData_NT(kBigEndian.Values({2}).data(), 4, 0, adv.handle()), vuxOk);
  EXPECT_THAT(idle.Read<int32_t>(kB), ElementsAre(2));
}

TEST_F(Advanced, CallsNeedAdvancedStorage) {
  // The file is opened without vuxOpenFlagAdvHandle, and each call is refused before its other
  // arguments matter, the close included.
  TestFile plain(m_dir / "plain.vuxo", vuxOpenModeCreateNew, vuxOpenFlagAdv);
  uint32_t size = 0;
  void* buffer = &size;
  EXPECT_EQ(VuxAdvWriteRawData_NT(buffer, 4, 0, plain.handle()), vuxErrAdvConflict);
  EXPECT_EQ(VuxAdvReadRawData_NT(&buffer, 4, 0, plain.handle()), vuxErrAdvConflict);
  EXPECT_EQ(VuxAdvSetNextFilePos_NT(0, 0, false, plain.handle(), 0), vuxErrAdvConflict);
  EXPECT_EQ(VuxAdvGetReadBufSize_NT(&size, plain.handle()), vuxErrAdvConflict);
  EXPECT_EQ(VuxAdvFileClose_NT(true, 0, plain.handle()), vuxErrAdvConflict);
}

}  // namespace
}  // namespace vuxo::test
