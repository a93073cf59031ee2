#pragma once

#include <gmock/gmock.h>

#include <numeric>

#include "tests/support/file_bytes.h"
#include "tests/support/test_file.h"

namespace vuxo::test {

template <typename T>
std::vector<T> Ramp(size_t count, T first = 0) {
  std::vector<T> values(count);
  std::iota(values.begin(), values.end(), first);
  return values;
}

class RewriteFixture : public testing::Test {
 protected:
  // Starts over with a data file of these bytes.
  void Put(const std::string& bytes) const {
    std::filesystem::remove(indexPath);
    WriteWholeFile(path, bytes);
  }

  // A channel /'g'/'c' of 0, 1, 2..., with a segment for each value.
  void PutFragments(int32_t count) const {
    const FileBytes b = kLittleEndian;
    std::string bytes =
        b.Segment({b.Entry("/'g'"), b.Entry("/'g'/'c'", b.Idx(vuxTypeI32, 1))}, b.Values({0}));
    for (int32_t i = 1; i < count; ++i) bytes += b.RawSegment(b.Values({i}));
    Put(bytes);
  }

  TestFile Open() const { return TestFile(path, vuxOpenModeRead); }

  int32_t Defragment() const { return VuxFileDefragmentU_NT(path.c_str(), tempPath.c_str()); }

  int32_t Delete(const char* group, const std::vector<const char*>& channels, uint32_t fromEnd,
                 uint64_t count, bool keepObjects = true) const {
    return VuxFileDataDeleteU_NT(path.c_str(), tempPath.c_str(), group, channels.data(),
                                 static_cast<int32_t>(channels.size()), fromEnd, count, keepObjects,
                                 0, 0, 0, 0);
  }

  int32_t Convert(uint32_t version, const char* nameProperty = nullptr) const {
    return VuxFileFormatConvertU_NT(path.c_str(), tempPath.c_str(), version, nameProperty);
  }

  // Expects that the call fails with the code, and that the folder stays as it is.
  template <typename Call>
  void ExpectRefused(int32_t code, Call call) const {
    const auto before = ReadFolder(dir);
    EXPECT_EQ(call(), code);
    EXPECT_EQ(ReadFolder(dir), before);
  }

  // For a file of version 4713 with a group g.
  void ExpectEveryRewriteRefused(int32_t code) const {
    ExpectRefused(code, [&] { return Defragment(); });
    ExpectRefused(code, [&] { return Delete("g", {}, 0, 1); });
    ExpectRefused(code, [&] { return Convert(vuxVersion4712); });
  }

  const TempDir dir;
  std::string path = dir / "run.vuxo";
  const std::string indexPath = path + "_index";
  std::string tempPath = dir / "temp";
};

}  // namespace vuxo::test
