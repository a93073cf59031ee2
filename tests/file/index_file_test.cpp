// The index file is only a copy.
#include <functional>
#include <optional>

#include "tests/file/file_test.h"
#include "tests/support/full_disk.h"
#include "tests/support/permission_checks.h"
#include "tests/support/pipe.h"

namespace vuxo::test {
namespace {

class IndexFile : public FileTest {
 protected:
  static constexpr uint32_t kAdvStorage = vuxOpenFlagAdvHandle | vuxOpenFlagBigEndian;

  static int32_t OpenCodeOf(const std::string& name, uint32_t mode = vuxOpenModeReadWrite,
                            uint32_t flags = 0) {
    return CodeOf([&] { TestFile(name, mode, flags); });
  }

  const SegmentBytes first = Plain({1}).Padding(3), last = Plain({2, 3});
  const std::string data = first + last;
  const std::string index = first.indexBytes() + last.indexBytes();
};

TEST_F(IndexFile, IsBuiltWhenMissingOrEmptyAndStopsWhereLoadingStops) {
  const std::pair<std::string, std::string> cases[] = {
      {data, index},
      {data + std::string(100, '\0'), index},
      {first + last.Open() + first, first.indexBytes() + last.Open().indexBytes()}};
  for (const auto& [bytes, expected] : cases) {
    for (const bool isEmpty : {false, true}) {
      Put(bytes);
      if (isEmpty) WriteWholeFile(indexPath, "");
      EXPECT_EQ(OpenStatus(), 0u);
      EXPECT_EQ(ReadWholeFile(indexPath), expected);
    }
  }
}

// A reader needs no more than the data file, and a piece of an index would pass for a stale one.
TEST_F(IndexFile, IsDoneWithoutByAReaderThatCannotWriteIt) {
  for (const rlim_t room : {rlim_t{0}, rlim_t{30}}) {
    for (const bool isEmpty : {false, true}) {
      Put(data);
      if (isEmpty) WriteWholeFile(indexPath, "");
      const auto before = ReadFolder(dir);
      Ints values;
      EXPECT_EQ(
          CodeOnFullDisk(room, [&] { values = TestFile(path, vuxOpenModeRead).Read<int32_t>(kX); }),
          vuxOk)
          << room << " " << isEmpty;
      EXPECT_EQ(values, (Ints{1, 2, 3})) << room << " " << isEmpty;
      EXPECT_EQ(ReadFolder(dir), before) << room << " " << isEmpty;
    }
  }
}

TEST_F(IndexFile, SparesTheOpenTheHeadersOfTheDataFile) {
  Put(first.bytes().replace(28, 4, "junk") + last);
  WriteWholeFile(indexPath, index);
  EXPECT_EQ(TestFile(path).Read<int32_t>(kX), (Ints{1, 2, 3}));

  WriteWholeFile(path, "<?xm" + data.substr(4));
  EXPECT_EQ(OpenCode(), vuxErrXmlFile) << "but for the first lead-in";
}

TEST_F(IndexFile, IsNotUsedWhenItDiffersFromTheDataFile) {
  const std::string head = first.indexBytes();
  const std::pair<const char*, std::string> cases[] = {
      {"no index at all", std::string(100, 'x')},
      {"zeros", std::string(100, '\0')},
      {"cut in a lead-in", index.substr(0, head.size() + 9)},
      {"cut in metadata", index.substr(0, index.size() - 1)},
      {"behind", head},
      {"behind and open", first.Open().indexBytes()},
      {"ahead", index + head},
      {"ahead and open", index + first.Open().indexBytes()},
      {"still open", head + last.Open().indexBytes()},
      {"longer", head + last.NextOffset(1000).indexBytes()},
      {"another version", first.Version(4712).indexBytes() + last.indexBytes()},
      {"damaged metadata", std::string(index).replace(28, 4, "junk")},
      {"another channel", head + b.Segment({Entry(kY, 2)}, b.Values({2, 3})).indexBytes()},
  };
  for (const auto& [what, stale] : cases) {
    Put(data);
    WriteWholeFile(indexPath, stale);
    EXPECT_EQ(OpenStatus(), vuxOpenStatusIndexStale) << what;
    TestFile file(path);
    EXPECT_THAT(file.Paths(), ElementsAre(kX)) << what;
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2, 3})) << what;
    EXPECT_EQ(ReadWholeFile(indexPath), stale) << what;

    // Left in place, it might one day fit the data file by chance.
    EXPECT_EQ(AppendCode(file, 4), vuxOk) << what;
    EXPECT_FALSE(Exists(indexPath)) << what;
  }
}

TEST_F(IndexFile, AnOpenLastSegmentMustBeOpenInBothFiles) {
  Put(first + last.Open());
  WriteWholeFile(indexPath, index);
  EXPECT_EQ(OpenStatus(), vuxOpenStatusIndexStale);
  WriteWholeFile(indexPath, first.indexBytes() + last.Open().indexBytes());
  EXPECT_EQ(OpenStatus(), 0u);
}

TEST_F(IndexFile, IsKeptUpOnRequestOnlyWhenItExists) {
  for (const bool exists : {false, true}) {
    Put(data);
    if (exists) WriteWholeFile(indexPath, index);
    TestFile file(path, vuxOpenModeReadWrite, vuxOpenFlagIndexIfExists);
    EXPECT_EQ(AppendCode(file, 4), vuxOk);
    file.Close();
    EXPECT_EQ(ReadWholeFile(indexPath), exists ? index + Plain({4}).indexBytes() : "");
  }
}

TEST_F(IndexFile, GoesWhenAdvancedStorageOpensTheFile) {
  b = kBigEndian;
  Load(Plain({1})).Close();
  EXPECT_EQ(OpenCode(vuxOpenModeReadWrite, vuxOpenFlagAdvHandle), vuxOk);
  EXPECT_FALSE(Exists(indexPath));
}

// Nothing but a regular file is taken for an index file, and nothing waits on a pipe. Nor does a
// path that cannot be examined keep the data file from being used.
TEST_F(IndexFile, IsDoneWithoutWhenAFolderOrAPipeIsInTheWay) {
  namespace fs = std::filesystem;
  const std::string locked = dir / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::none);
  const std::pair<const char*, std::function<void()>> obstacles[] = {
      {"folder", [&] { fs::create_directory(indexPath); }},
      {"full folder", [&] { fs::create_directories(indexPath + "/in the way"); }},
      {"pipe", [&] { MakePipe(indexPath); }},
      {"link loop", [&] { fs::create_symlink(fs::path(indexPath).filename(), indexPath); }},
      {"link into a locked folder", [&] { fs::create_symlink("locked/index", indexPath); }},
  };
  for (const auto& [obstacle, makeObstacle] : obstacles) {
    for (uint32_t mode = vuxOpenModeReadWrite; mode <= vuxOpenModeRead; ++mode) {
      for (const uint32_t flags : {0u, uint32_t{vuxOpenFlagIndexIfExists}}) {
        SCOPED_TRACE(testing::Message() << obstacle << " " << mode << " " << flags);
        Put(data);
        const bool startsAfresh = mode == vuxOpenModeReplace || mode == vuxOpenModeCreateNew;
        if (mode == vuxOpenModeCreateNew) fs::remove(path);
        makeObstacle();
        const auto before = fs::symlink_status(indexPath).type();
        const auto use = [&, mode = mode, flags = flags] {
          const WithPermissionChecks unprivileged;
          TestFile file(path, mode, flags);
          Ints expected = startsAfresh ? Ints{} : Ints{1, 2, 3};
          if (mode != vuxOpenModeRead) {
            file.Append<int32_t>(kX, {4});
            file.Flush();
            expected.push_back(4);
          }
          EXPECT_EQ(file.Read<int32_t>(kX), expected);
          file.Close();
        };
        const bool waited = WaitsOnPipe(indexPath, [&] { EXPECT_EQ(CodeOf(use), vuxOk); });
        EXPECT_FALSE(waited);
        EXPECT_EQ(fs::symlink_status(indexPath).type(), before);
        if (obstacle == std::string("full folder")) {
          EXPECT_TRUE(Exists(indexPath + "/in the way"));
        }
        fs::remove_all(indexPath);
      }
    }
  }
}

TEST_F(IndexFile, IsNeverTakenForADataFile) {
  // As a data file, its first segment would have the second lead-in for its raw data.
  const SegmentBytes seven = Plain({1, 2, 3, 4, 5, 6, 7});
  const SegmentBytes more = b.RawSegment(b.Values({8, 9, 10, 11, 12, 13, 14}));
  for (const bool hasIndex : {false, true}) {
    Put(seven + more);
    WriteWholeFile(indexPath, seven.indexBytes() + more.indexBytes());
    // As an earlier open that took the index file for a data file would have left it.
    if (hasIndex) WriteWholeFile(indexPath + "_index", seven.indexBytes());
    // Beside its data file, its path gives it away; left alone, its first lead-in does.
    for (const bool isAlone : {false, true}) {
      if (isAlone) std::filesystem::remove(path);
      const auto before = ReadFolder(dir);
      const int32_t code = isAlone ? vuxErrDamaged : vuxErrFileOperation;
      for (const uint32_t mode : {vuxOpenModeReadWrite, vuxOpenModeOpenOrCreate, vuxOpenModeRead}) {
        EXPECT_EQ(CodeOf([&] { TestFile(indexPath, mode); }), code) << hasIndex << isAlone << mode;
        EXPECT_EQ(ReadFolder(dir), before) << hasIndex << isAlone << mode;
      }
    }
    uint32_t handle = vuxNoId;
    const std::string image = dir / "image";
    EXPECT_EQ(VuxFileOpenInMemU_NT(image.c_str(), true, indexPath.c_str(), 0, &handle),
              vuxErrDamaged);
  }

  // Only the first lead-in tells the two apart: further on, either tag does.
  std::string file = seven + more;
  file.replace(std::string(seven).size(), 4, "VUXh");
  EXPECT_EQ(Load(file).Read<int32_t>(kX), (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// Two open files on one disk file would write over each other's values.
TEST_F(IndexFile, ItsPathIsNeverOpenedAsADataFile) {
  const std::optional<std::string> none;
  const struct {
    const char* what;
    bool isOpen;
    std::optional<std::string> index;
  } states[] = {
      {"open and new", true, ""},
      {"closed, its index emptied", false, ""},
      {"closed, with its index", false, index},
      {"closed, without an index", false, none},
  };
  // A link leads there too, and so does a dump.
  const std::string link = dir / "link.vuxo";
  std::filesystem::create_symlink(std::filesystem::path(indexPath).filename(), link);
  uint32_t handle = vuxNoId;
  VuxFileOpenInMemU((dir / "image").c_str(), false, nullptr, 0, &handle);
  const TestFile image(handle);
  for (const auto& state : states) {
    SCOPED_TRACE(state.what);
    Put(data);
    std::optional<TestFile> open;
    if (state.isOpen) {
      std::filesystem::remove(path);
      open.emplace(path, vuxOpenModeOpenOrCreate);
    } else if (state.index) {
      WriteWholeFile(indexPath, *state.index);
    }
    const auto before = ReadFolder(dir);
    const int32_t code = state.isOpen ? vuxErrAlreadyOpen : vuxErrFileOperation;
    for (const std::string& where : {indexPath, link}) {
      for (uint32_t mode = vuxOpenModeReadWrite; mode <= vuxOpenModeRead; ++mode) {
        // Without a file of that name, the other modes open the data file itself.
        if (!state.index && mode != vuxOpenModeReplace && mode != vuxOpenModeCreateNew) continue;
        for (const uint32_t storage :
             {0u, uint32_t{vuxOpenFlagPartial}, kAdvStorage, uint32_t{vuxOpenFlagIndexIfExists}}) {
          EXPECT_EQ(CodeOf([&] { TestFile(where, mode, storage | vuxOpenFlagKeepPath); }), code)
              << where << " " << mode << " " << storage;
          EXPECT_EQ(ReadFolder(dir), before) << where << " " << mode << " " << storage;
        }
      }
      EXPECT_EQ(VuxFileInMemDumpToDiskU_NT(handle, where.c_str(), true), code) << where;
      EXPECT_EQ(ReadFolder(dir), before) << where;
    }
    // Nor is the data file itself, under another spelling, nor what the open has made, through a
    // link made since.
    if (state.isOpen) {
      EXPECT_EQ(OpenCodeOf(dir / "./run.vuxo"), vuxErrAlreadyOpen);
      EXPECT_EQ(ReadFolder(dir), before);
      const std::string hardLink = dir / "hard.vuxo";
      for (const std::string& made : {path, indexPath}) {
        std::filesystem::create_hard_link(made, hardLink);
        EXPECT_EQ(OpenCodeOf(hardLink), vuxErrAlreadyOpen) << made;
        std::filesystem::remove(hardLink);
      }
    }
  }
}

// Its headers would go into the values, and an empty data file shows no lead-in to give it away.
TEST_F(IndexFile, IsNeverTheDataFileItself) {
  namespace fs = std::filesystem;
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"link", [&] { fs::create_symlink("run.vuxo", indexPath); }},
      {"second name", [&] { fs::create_hard_link(path, indexPath); }},
      {"link to the file to be made", [&] { fs::create_symlink("run.vuxo", indexPath); }},
  };
  for (const auto& [way, makeWay] : ways) {
    for (uint32_t mode = vuxOpenModeReadWrite; mode <= vuxOpenModeRead; ++mode) {
      const bool isMade = way == std::string("link to the file to be made");
      Put("");
      if (isMade) fs::remove(path);
      makeWay();
      const auto before = ReadFolder(dir);
      const bool isFound = !isMade || (mode != vuxOpenModeReadWrite && mode != vuxOpenModeRead);
      EXPECT_EQ(OpenCodeOf(path, mode), isFound ? vuxErrFileOperation : vuxErrFileNotFound)
          << way << " " << mode;
      EXPECT_EQ(ReadFolder(dir), before) << way << " " << mode;
      fs::remove(indexPath);
    }
  }
}

// A logger may well keep its files beside a folder of the same name.
TEST_F(IndexFile, ThePathBesideAFolderOfItsNameIsNoIndexPath) {
  const std::string folder = dir / "logs";
  std::filesystem::create_directory(folder);
  const std::string logs = folder + "_index";
  const auto append = [&](uint32_t mode, int32_t value) {
    return CodeOf([&] {
      TestFile file(logs, mode, vuxOpenFlagKeepPath);
      file.Append<int32_t>(kX, {value});
      file.Flush();
    });
  };
  ASSERT_EQ(append(vuxOpenModeCreateNew, 1), vuxOk);
  ASSERT_EQ(append(vuxOpenModeReadWrite, 2), vuxOk);
  ASSERT_EQ(append(vuxOpenModeOpenOrCreate, 3), vuxOk);
  ASSERT_EQ(VuxFileDefragmentU_NT(logs.c_str(), (dir / "temp").c_str()), vuxOk);
  EXPECT_EQ(TestFile(logs, vuxOpenModeRead).Read<int32_t>(kX), (Ints{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Whoever made a data file there, it is theirs: it is never emptied, written or removed.
TEST_F(IndexFile, ADataFileInItsPlaceIsLeftAlone) {
  const uint32_t storages[] = {0u, vuxOpenFlagPartial, kAdvStorage, vuxOpenFlagIndexIfExists};
  // The rewrites replace the index file too, and a dump removes the one beside its target.
  const std::string temp = dir / "temp";
  WriteWholeFile(temp, "mine");
  const auto defragment = [&] { return VuxFileDefragmentU_NT(path.c_str(), temp.c_str()); };
  uint32_t handle = vuxNoId;
  VuxFileOpenInMemU((dir / "image").c_str(), false, nullptr, 0, &handle);
  const TestFile image(handle);
  const auto dump = [&] { return VuxFileInMemDumpToDiskU_NT(handle, path.c_str(), true); };

  std::filesystem::remove(path);
  {
    TestFile other(indexPath, vuxOpenModeReplace, vuxOpenFlagKeepPath);
    // While it is still empty, no lead-in tells what it is.
    for (uint32_t mode = vuxOpenModeReadWrite; mode <= vuxOpenModeRead; ++mode) {
      EXPECT_EQ(OpenCodeOf(path, mode), vuxErrAlreadyOpen) << mode;
    }
    WriteWholeFile(path, data);
    EXPECT_EQ(defragment(), vuxErrAlreadyOpen);
    EXPECT_EQ(dump(), vuxErrAlreadyOpen);
    std::filesystem::remove(path);
    EXPECT_EQ(AppendCode(other, 1), vuxOk);
  }
  for (const bool hasData : {false, true}) {
    if (hasData) WriteWholeFile(path, data);
    const auto before = ReadFolder(dir);
    for (uint32_t mode = vuxOpenModeReadWrite; mode <= vuxOpenModeRead; ++mode) {
      // A file that is neither there nor to be made is simply not found.
      const bool mayCreate = mode != vuxOpenModeReadWrite && mode != vuxOpenModeRead;
      const int32_t code = hasData || mayCreate ? vuxErrFileOperation : vuxErrFileNotFound;
      for (const uint32_t storage : storages) {
        EXPECT_EQ(OpenCodeOf(path, mode, storage), code) << mode << " " << storage;
        EXPECT_EQ(ReadFolder(dir), before) << mode << " " << storage;
      }
    }
    EXPECT_EQ(defragment(), hasData ? vuxErrFileOperation : vuxErrFileNotFound);
    EXPECT_EQ(dump(), vuxErrFileOperation);
    EXPECT_EQ(ReadFolder(dir), before);
  }
  std::filesystem::remove(path);
  EXPECT_EQ(TestFile(indexPath, vuxOpenModeRead).Read<int32_t>(kX), Ints{1});
}

}  // namespace
}  // namespace vuxo::test
