/*
 * Checks two queries that leave the values alone: which version a file has, and whether it is
 * fragmented enough to be worth defragmenting. Small fixture helpers fold the error code and the
 * answer into one value, so tables of file contents can list either. The limits are tried at and
 * just past their edges, and the segment walk gets broken chains.
 */
#include <cmath>

#include "tests/rewrite/rewrite_fixture.h"

namespace vuxo::test {
namespace {

class FileUtilities : public RewriteFixture {
 protected:
  // Each gives the answer, or the code of a failure.
  int64_t Version() const {
    uint32_t version = 0;
    const int32_t code = VuxFileVersionGetU_NT(path.c_str(), &version);
    return code != vuxOk ? code : int64_t{version};
  }
  std::string Needed(uint64_t minSize, double maxRatio, uint64_t maxSegments) const {
    // Starts as neither answer, so a successful call that leaves it unset shows up as "?".
    uint8_t needed = 2;
    const int32_t code =
        VuxIsDefragmentNeededU_NT(path.c_str(), &needed, minSize, maxRatio, maxSegments);
    return code != vuxOk ? std::to_string(code) : needed == 1 ? "yes" : needed == 0 ? "no" : "?";
  }

  const FileBytes b = kBigEndian;
  const SegmentBytes segment = b.Segment({b.Entry("/")});
};

TEST_F(FileUtilities, VersionComesFromTheFirstLeadInOrTheOpenFile) {
  EXPECT_EQ(Version(), vuxErrFileNotFound);
  {
    const TestFile stillEmpty(path, vuxOpenModeReplace, 0, vuxVersion4712);
    // No segment has been written yet, so the version comes from the file that is still open.
    EXPECT_EQ(Version(), vuxVersion4712);
  }
  const std::pair<std::string, int64_t> cases[] = {
      {segment.bytes().substr(0, 28), vuxVersion4713},
      {segment.bytes().substr(0, 27), vuxErrDamaged},
      {segment.Version(4711), vuxErrVersionTooOld},
      {segment.Version(4714), vuxErrVersionTooNew},
      {"<?xml" + segment.bytes(), vuxErrXmlFile},
      {"", vuxErrDamaged},
  };
  for (const auto& [bytes, expected] : cases) {
    Put(bytes);
    EXPECT_EQ(Version(), expected);
  }
  // With both arguments bad, the path is reported first.
  EXPECT_EQ(VuxFileVersionGetA_NT("", nullptr), vuxErrBadPath);
  EXPECT_EQ(VuxFileVersionGetA_NT(path.c_str(), nullptr), vuxErrBadArgument);
}

TEST_F(FileUtilities, DefragmentationIsNeededBeyondTheLimits) {
  PutFragments(101);
  const uint64_t size = std::filesystem::file_size(path);
  // Limits are inclusive: a size equal to the minimum needs nothing, while one byte over it does.
  EXPECT_EQ(Needed(size, 1, 1), "no");
  EXPECT_EQ(Needed(size - 1, 1, 1), "yes");
  EXPECT_EQ(Needed(0, 0, 101), "no");  // without an index file there is no ratio
  EXPECT_EQ(Needed(0, 0, 0), "yes");

  Open();  // builds an index file of about seven eighths of that size
  EXPECT_EQ(Needed(0, 0.9, 100), "yes");
  EXPECT_EQ(Needed(0, 0.9, 101), "no");
  // The segment count is within its limit here, so the ratio decides: 0.8 is below the actual
  // seven eighths, and limits outside 0 to 1 or not a number also give yes.
  for (const double ratio : {0.8, -0.1, 1.5, std::nan("")}) EXPECT_EQ(Needed(0, ratio, 101), "yes");

  ASSERT_EQ(Defragment(), vuxOk);
  // One segment is enough for a no, even with an index file present and a ratio limit of 0.
  EXPECT_EQ(Needed(0, 0, 1), "no");
}

TEST_F(FileUtilities, TheWalkOverTheSegmentsStopsSafely) {
  // A yes takes more than one counted segment; an open first segment or a Pelko second one ends
  // the count early. In the offset case, 28 + (UINT64_MAX - 27) wraps to 0, which would lead the
  // walk back to the same segment again and again.
  const std::pair<std::string, std::string> cases[] = {
      {segment.bytes() + segment, "yes"},
      {segment.Open().bytes() + segment, "no"},
      {segment.bytes() + segment.Toc(toc::kUsual | toc::kPelko), "no"},
      {segment.NextOffset(UINT64_MAX - 27), "no"},
      {segment.bytes() + "VUXm", std::to_string(vuxErrRead)},
  };
  for (const auto& [bytes, expected] : cases) {
    Put(bytes);
    EXPECT_EQ(Needed(0, 1, 1), expected);
  }
  // A file too small to matter is not walked at all.
  const std::string cut = segment.bytes() + "VUXm";
  EXPECT_EQ(Needed(cut.size(), 1, 1), "no");
  Put(segment);
  WriteWholeFile(indexPath, "");
  // The segment itself is intact, so this error comes from the empty index file.
  EXPECT_EQ(Needed(0, 1, 1), std::to_string(vuxErrRead));

  // The missing result pointer is reported ahead of the null path, unlike in the version query,
  // where the bad path won.
  EXPECT_EQ(VuxIsDefragmentNeededA_NT(nullptr, nullptr, 0, 0, 0), vuxErrBadArgument);
  path = dir / "missing";
  EXPECT_EQ(Needed(0, 1, 1), std::to_string(vuxErrFileNotFound));
  path = "/";
  EXPECT_EQ(Needed(0, 1, 1), std::to_string(vuxErrBadPath));
}

}  // namespace
}  // namespace vuxo::test
