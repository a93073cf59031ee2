/*
 * Runs the buffer tests on one temporary file and checks the exact bytes that a flush leaves in
 * the data file and in its "_index" companion. Create opens a new file at m_path, a test then
 * declares or appends values and flushes, and ExpectFilesAre compares both files with segments
 * built by hand.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/file_bytes.h"
#include "tests/support/test_file.h"

namespace vuxo::test {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

inline const std::string kA = "/'g'/'a'";
inline const std::string kB = "/'g'/'b'";
inline const std::string kC = "/'g'/'c'";

inline uint32_t FlagsOf(FileBytes order) {
  return order.isBigEndian ? uint32_t{vuxOpenFlagBigEndian} : 0;
}

// Sets only the layout, one dimension with `count` values for each chunk; the values have to come
// separately.
inline void Declare(TestFile& file, const std::string& path, vuxDataType type, uint64_t count,
                    uint32_t interleaved) {
  VuxObjSetIdx(type, 0, 1, count, interleaved, file.handle(), file.Obj(path));
}

class BufferFixture : public testing::Test {
 protected:
  TestFile Create(uint32_t flags = 0, uint32_t version = vuxVersion4713) const {
    return TestFile(m_path, vuxOpenModeReplace, flags, version);
  }

  std::string data() const { return ReadWholeFile(m_path); }
  std::string index() const { return ReadWholeFile(m_path + "_index"); }

  void ExpectFilesAre(const std::vector<SegmentBytes>& segments) const {
    std::string expectedData;
    std::string expectedIndex;
    for (const SegmentBytes& segment : segments) {
      expectedData += segment.bytes();
      expectedIndex += segment.indexBytes();
    }
    EXPECT_EQ(data(), expectedData);
    EXPECT_EQ(index(), expectedIndex);
  }

  // The flush is refused and writes nothing.
  void ExpectFlushFails(TestFile& file, int32_t code) const {
    const std::string before = data() + index();
    EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushPending, file.handle()), code);
    EXPECT_EQ(data() + index(), before);
  }

  // Members are initialized in the order of their declaration, and m_path is built from m_dir, so
  // m_dir has to stay first.
  const TempDir m_dir{GetFastFolder()};
  const std::string m_path = m_dir / "run.vuxo";
};

}  // namespace vuxo::test
