#pragma once

#include <gmock/gmock.h>

#include "tests/support/file_bytes.h"
#include "tests/support/test_file.h"

namespace vuxo::test {

using testing::ElementsAre;
using testing::IsEmpty;

using Ints = std::vector<int32_t>;
using Texts = std::vector<std::string>;

inline const std::string kX = "/'g'/'x'", kY = "/'g'/'y'", kZ = "/'g'/'z'";

// The table of contents of a segment that goes on with the object list of the one before.
inline constexpr uint32_t kSameList = toc::kMetaData | toc::kRawData;

class FileTest : public testing::Test {
 protected:
  ~FileTest() override { VuxSetAPIFlags(vuxAPIFlagRefusePendingReads); }

  // Makes these bytes the data file, without an index file.
  void Put(const std::string& bytes) const {
    WriteWholeFile(path, bytes);
    std::filesystem::remove(indexPath);
  }

  // Opens such a file, which must read the same from the index file that the open builds.
  TestFile Load(const std::string& bytes) const {
    Put(bytes);
    TestFile file(path, vuxOpenModeReadWrite);
    ExpectSameAsFreshOpen(file);
    return file;
  }

  int32_t OpenCode(uint32_t mode = vuxOpenModeReadWrite, uint32_t flags = 0) const {
    return CodeOf([&] { TestFile(path, mode, flags); });
  }

  // The vuxOpenStatus bits of an open.
  uint32_t OpenStatus(double maxIndexRatio = 1.0, uint64_t maxSegments = 0) const {
    uint32_t handle = vuxNoId, status = 0;
    VuxFileOpenExFileInfoU(path.c_str(), vuxOpenModeRead, 0, 0, &handle, &status, 0, maxIndexRatio,
                           maxSegments);
    VuxFileClose(handle);
    return status;
  }

  // The code with which appending one value to kX ends.
  static int32_t AppendCode(TestFile& file, int32_t value) {
    return CodeOf([&] {
      file.Append<int32_t>(kX, {value});
      file.Flush();
    });
  }

  std::string Entry(const std::string& objPath, uint64_t valueCnt) const {
    return b.Entry(objPath, b.Idx(vuxTypeI32, valueCnt));
  }
  // A segment of kX alone.
  SegmentBytes Plain(const Ints& values) const {
    return b.Segment({Entry(kX, values.size())}, b.Values(values));
  }

  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  const std::string indexPath = path + "_index";
  FileBytes b = kLittleEndian;
};

// For tests that run once in each byte order.
class BothOrdersTest : public FileTest, public testing::WithParamInterface<bool> {
 protected:
  BothOrdersTest() { b.isBigEndian = GetParam(); }
};

}  // namespace vuxo::test
