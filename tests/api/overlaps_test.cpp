// Two calls that touch one disk file, released at the same moment from two threads, many times
// over. Whatever the timing, each gets what it would get one at a time, and each success keeps
// its values.
#include <atomic>
#include <functional>

#include "tests/api/api_test.h"
#include "tests/support/bounded_wait.h"

namespace vuxo::test {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;

constexpr uint32_t kRounds = 100;
constexpr const char* kAdded = "/'g'/'added'";

using Call = std::function<int32_t()>;

std::vector<int32_t> Ramp(int32_t count, int32_t first = 0) {
  std::vector<int32_t> values(static_cast<size_t>(count));
  for (int32_t& value : values) value = first++;
  return values;
}

// Their codes. Each waits until both threads are there, so that neither is done before the other
// begins.
std::pair<int32_t, int32_t> Together(const Call& first, const Call& second) {
  std::atomic<int> arrived{0};
  const auto gated = [&arrived](const Call& call) {
    return [&arrived, &call] {
      arrived.fetch_add(1);
      while (arrived.load() < 2) std::this_thread::yield();
      return call();
    };
  };
  Background<int32_t> a(gated(first));
  Background<int32_t> b(gated(second));
  return {a.Get(), b.Get()};
}

// Both are done one after the other, or the later is refused: the first always comes through.
void ExpectTurns(int32_t first, int32_t second) {
  EXPECT_THAT(first, AnyOf(vuxOk, vuxErrAlreadyOpen));
  EXPECT_THAT(second, AnyOf(vuxOk, vuxErrAlreadyOpen));
  EXPECT_TRUE(first == vuxOk || second == vuxOk) << "both were refused";
}

int32_t OpenInto(const std::string& path, uint32_t& handle, uint32_t mode = vuxOpenModeReadWrite) {
  return VuxFileOpenExU_NT(path.c_str(), mode, 0, vuxVersion4713, &handle);
}

// Opens, appends `value` to kAdded, flushes and closes: the first code that is not 0.
int32_t Append(const std::string& path, int32_t value, uint32_t mode = vuxOpenModeReadWrite) {
  return CodeOf([&] {
    TestFile file(path, mode);
    file.Append<int32_t>(kAdded, {value});
    file.Flush();
    file.Close();
  });
}

class Overlaps : public ApiTest {
 protected:
  // A channel kChannel of `count` values, first, first + 1..., each in a segment of its own.
  static void WriteSegments(const std::string& path, int32_t count, int32_t first = 0) {
    TestFile file(path, vuxOpenModeReplace);
    for (int32_t i = 0; i < count; ++i) {
      file.Append<int32_t>(kChannel, {first + i});
      file.Flush();
    }
  }

  // A file that cannot be read gives INT32_MIN and the code.
  static std::vector<int32_t> Values(const std::string& path, const char* channel = kChannel) {
    std::vector<int32_t> values;
    const int32_t code = CodeOf([&] {
      TestFile file(path, vuxOpenModeRead);
      if (file.Load(channel) != vuxNoId) values = file.Read<int32_t>(channel);
    });
    return code == vuxOk ? values : std::vector{INT32_MIN, code};
  }

  // An image whose channel holds 1000, 1001, 1002.
  static TestFile Image(const std::string& name) {
    uint32_t handle = vuxNoId;
    VuxFileOpenInMemU(name.c_str(), false, nullptr, 0, &handle);
    TestFile image(handle);
    image.Append<int32_t>(kChannel, {1000, 1001, 1002});
    image.Flush();
    return image;
  }

  static int32_t Dump(const TestFile& image, const std::string& target, bool overwrite) {
    return VuxFileInMemDumpToDiskU_NT(image.handle(), target.c_str(), overwrite);
  }

  static int32_t Defragment(const std::string& source, const std::string& temp) {
    return VuxFileDefragmentU_NT(source.c_str(), temp.c_str());
  }

  const std::string tempPath = dir / "temp";
};

TEST_F(Overlaps, ADiskFileIsOneOpenFileUnderAnySpelling) {
  WriteSegments(path, 300);
  fs::create_symlink(path, dir / "soft.vuxo");
  fs::create_hard_link(path, dir / "hard.vuxo");
  const struct {
    std::string spelling;
    bool joins;
  } cases[] = {
      {dir / "./run.vuxo", false},
      {dir / "soft.vuxo", false},
      {dir / "hard.vuxo", false},
      {dir / "RUN.VUXO", true},  // the same path to the library, whatever the file system says
  };
  int32_t added = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spelling);
    for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
      uint32_t a = vuxNoId, b = vuxNoId;
      const auto [codeA, codeB] =
          Together([&] { return OpenInto(path, a); }, [&] { return OpenInto(c.spelling, b); });
      TestFile first(a), second(b);
      if (c.joins) {
        // The one call lock lets them in one at a time, and only the file on disk is found first.
        ASSERT_EQ(codeA, vuxOk);
        ASSERT_THAT(codeB, AnyOf(vuxOk, vuxErrFileNotFound));
        if (codeB != vuxOk) continue;
        first.Append<int32_t>(kAdded, {added++});
        first.Flush();
        ASSERT_THAT(second.Read<int32_t>(kAdded), testing::Contains(added - 1)) << "one file";
      } else {
        ASSERT_THAT(std::make_pair(codeA, codeB), AnyOf(std::make_pair(vuxOk, vuxErrAlreadyOpen),
                                                        std::make_pair(vuxErrAlreadyOpen, vuxOk)));
        // Through the one that is open, and then through the other once it is alone.
        TestFile& open = codeA == vuxOk ? first : second;
        open.Append<int32_t>(kAdded, {added++});
        open.Flush();
        open.Close();
        TestFile alone(codeA == vuxOk ? c.spelling : path);
        alone.Append<int32_t>(kAdded, {added++});
        alone.Flush();
      }
    }
  }
  EXPECT_EQ(Values(path, kAdded), Ramp(added));
  EXPECT_EQ(Values(path), Ramp(300));
}

TEST_F(Overlaps, ARewriteUnderAnotherSpellingKeepsWhatAnOpenAppends) {
  WriteSegments(dir / "master.vuxo", 300);
  for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
    fs::copy_file(dir / "master.vuxo", path, fs::copy_options::overwrite_existing);
    fs::remove(path + "_index");
    const auto [rewrite, append] = Together(
        [&] { return Defragment(dir / "./run.vuxo", tempPath); }, [&] { return Append(path, 7); });
    ExpectTurns(rewrite, append);
    ASSERT_EQ(Values(path), Ramp(300));
    ASSERT_EQ(Values(path, kAdded), append == vuxOk ? std::vector{7} : std::vector<int32_t>{});
  }
}

// A temporary file is yet to be made, so it is known by its folder and its name.
TEST_F(Overlaps, TwoRewritesThroughOneTemporaryPathKeepTheirOwnValues) {
  const std::string a = dir / "a.vuxo", c = dir / "c.vuxo";
  for (const std::string& otherTemp : {tempPath, dir / "./temp"}) {
    SCOPED_TRACE(otherTemp);
    for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
      WriteSegments(a, 100, 0);
      WriteSegments(c, 100, 500);
      const auto codes = Together([&] { return Defragment(a, tempPath); },
                                  [&] { return Defragment(c, otherTemp); });
      ExpectTurns(codes.first, codes.second);
      ASSERT_EQ(Values(a), Ramp(100, 0));
      ASSERT_EQ(Values(c), Ramp(100, 500));
    }
  }
}

// The temporary path is the caller's to lose, but not while another file is open there.
TEST_F(Overlaps, ARewriteWaitsForNoFileOpenAtItsTemporaryPath) {
  const std::string a = dir / "a.vuxo", b = dir / "b.vuxo";
  for (const std::string& temp : {b, b + "_index"}) {
    SCOPED_TRACE(temp);
    for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
      WriteSegments(a, 100, 0);
      WriteSegments(b, 20, 500);
      const auto [rewrite, append] =
          Together([&] { return Defragment(a, temp); },
                   [&] { return Append(b, 7, vuxOpenModeOpenOrCreate); });
      ExpectTurns(rewrite, append);
      ASSERT_EQ(Values(a), Ramp(100, 0));
      ASSERT_TRUE(Values(a, kAdded).empty());
      // A rewrite that comes first or last may use up the file at its temporary path.
      if (temp == b && rewrite == vuxOk) continue;
      ASSERT_EQ(Values(b), Ramp(20, 500));
      ASSERT_EQ(Values(b, kAdded), append == vuxOk ? std::vector{7} : std::vector<int32_t>{});
    }
  }
}

// An empty path leads to no file, so it is nothing that two calls could share.
TEST_F(Overlaps, AnEmptyPathIsRefusedForWhatItIs) {
  const std::string a = dir / "a.vuxo", c = dir / "c.vuxo";
  WriteSegments(a, 1);
  WriteSegments(c, 1);
  const std::pair<int32_t, int32_t> noSource{vuxErrBadPath, vuxErrBadPath};
  const std::pair<int32_t, int32_t> noTemporaryFile{vuxErrFileNotFound, vuxErrFileNotFound};
  for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
    EXPECT_EQ(Together([&] { return Defragment("", tempPath); },
                       [&] { return Defragment("", dir / "other"); }),
              noSource);
    EXPECT_EQ(Together([&] { return Defragment(a, ""); }, [&] { return Defragment(c, ""); }),
              noTemporaryFile);
  }
}

TEST_F(Overlaps, ADumpAndARewriteOfItsTargetTakeTurns) {
  const TestFile image = Image(dir / "image");
  for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
    WriteSegments(path, 100);
    const auto [dump, rewrite] = Together([&] { return Dump(image, path, true); },
                                          [&] { return Defragment(path, tempPath); });
    ExpectTurns(dump, rewrite);
    ASSERT_EQ(Values(path), dump == vuxOk ? Ramp(3, 1000) : Ramp(100));
  }
}

TEST_F(Overlaps, ADumpAndAnOpenOfItsTargetTakeTurns) {
  const TestFile image = Image(dir / "image");
  for (const std::string& target : {path, dir / "./run.vuxo"}) {
    SCOPED_TRACE(target);
    for (uint32_t round = 0; round < kRounds && !HasFailure(); ++round) {
      fs::remove(path);
      fs::remove(path + "_index");
      const auto [dump, append] =
          Together([&] { return Dump(image, target, false); },
                   [&] { return Append(path, 7, vuxOpenModeOpenOrCreate); });
      ASSERT_THAT(dump, AnyOf(vuxOk, vuxErrAlreadyOpen, vuxErrDumpTargetExists));
      ASSERT_THAT(append, AnyOf(vuxOk, vuxErrAlreadyOpen));
      ASSERT_TRUE(dump == vuxOk || append == vuxOk) << "the first comes through";
      ASSERT_EQ(Values(path), dump == vuxOk ? Ramp(3, 1000) : std::vector<int32_t>{});
      ASSERT_EQ(Values(path, kAdded), append == vuxOk ? std::vector{7} : std::vector<int32_t>{});
    }
  }
}

}  // namespace
}  // namespace vuxo::test
