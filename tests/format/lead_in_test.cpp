/*
 * Checks the fixed-size header of a segment: reading it in both byte orders, writing it back to
 * the same bytes, and refusing headers with a wrong tag or version. The expected bytes are spelled
 * out in hex, so that reader and writer cannot agree on a shared mistake.
 */
#include "source/format/lead_in.h"

#include <gtest/gtest.h>

#include "tests/format/records.h"
#include "tests/support/error_code.h"

namespace vuxo::test {
namespace {

std::string Flatten(const vuxLeadIn& leadIn) {
  uint8_t flat[kLeadInSize];
  leadIn.updateFlatBuffer(flat);
  return std::string(flat, flat + kLeadInSize);
}

TEST(LeadIn, OnlyTheTableOfContentsIgnoresTheByteOrder) {
  // The same header twice. The flags come first and stay little-endian, since their bit 0x40 tells
  // how to read the rest.
  for (const std::string& bytes :
       {"VUXm" + Hex("0E000000 68120000 E803000001000000 6400000000000000"),
        "VUXm" + Hex("4E000000 00001268 00000001000003E8 0000000000000064")}) {
    vuxLeadIn leadIn;
    ASSERT_EQ(leadIn.InitFromBuf(BytesOf(bytes)), vuxOk);
    EXPECT_EQ(leadIn.toc & ~kTocBigEndian, 0x0Eu);
    EXPECT_EQ(leadIn.version, 4712u);
    // Needs more than 32 bits, so a truncated offset would show.
    EXPECT_EQ(leadIn.nextSgmtOffset, 0x1000003E8u);
    EXPECT_EQ(leadIn.rawDataOffset, 100u);
    EXPECT_EQ(Flatten(leadIn), bytes);
  }
}

TEST(LeadIn, OfAnOpenSegmentWithoutMetadata) {
  const vuxLeadIn leadIn{kTocRawData, vuxVersion4713, kOpenSegment, 0};
  EXPECT_EQ(Flatten(leadIn), "VUXm" + Hex("08000000 69120000 FFFFFFFFFFFFFFFF 0000000000000000"));
  // Ties the test builder to the spelled-out bytes.
  EXPECT_EQ(Flatten(leadIn), kLittleEndian.RawSegment("").Open().bytes());
}

TEST(LeadIn, JudgesTagAndVersion) {
  // The tag is judged before the version: XML text is reported as such although its version 0
  // would be too old.
  const struct {
    const char* tag;
    uint32_t version;
    int32_t code;
  } cases[] = {{"VUXh", 4713, vuxOk},
               {"<?xm", 0, vuxErrXmlFile},
               {"VUXM", 4713, vuxErrDamaged},
               {"VUXm", 4711, vuxErrVersionTooOld},
               {"VUXm", 4714, vuxErrVersionTooNew},
               {"VUXm", 0xFFFFFFFF, vuxErrVersionTooNew}};
  for (const auto& c : cases) {
    const std::string bytes = c.tag + kBigEndian.Segment({}).Version(c.version).bytes().substr(4);
    EXPECT_EQ(CodeOf([&] { vuxLeadIn().InitFromBufOrThrow(BytesOf(bytes)); }), c.code) << c.tag;
  }
}

}  // namespace
}  // namespace vuxo::test
