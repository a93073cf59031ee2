// What opening and closing do to the two files.
#include <optional>

#include "tests/file/file_test.h"

namespace vuxo::test {
namespace {

using Opening = FileTest;

TEST_F(Opening, AnEmptyFileIsNewToAWriterAndDamagedToAReader) {
  Put("");
  EXPECT_EQ(OpenCode(vuxOpenModeRead), vuxErrDamaged);
  EXPECT_TRUE(Exists(path));

  TestFile file(path, vuxOpenModeReadWrite, 0, vuxVersion4712);
  EXPECT_EQ(ValueFrom(VuxFileVersionGetById, file.handle()), vuxVersion4712);
  file.Close();
  EXPECT_FALSE(Exists(path) || Exists(indexPath));
}

TEST_F(Opening, ANewFileDoesNotInheritAnIndexFile) {
  for (const uint32_t mode : {vuxOpenModeOpenOrCreate, vuxOpenModeReplace, vuxOpenModeCreateNew}) {
    std::filesystem::remove(path);
    WriteWholeFile(indexPath, Plain({7}).indexBytes() + Plain({8}).indexBytes());
    TestFile file(path, mode);
    EXPECT_EQ(AppendCode(file, 1), vuxOk);
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), Plain({1}).bytes()) << mode;
    EXPECT_EQ(ReadWholeFile(indexPath), Plain({1}).indexBytes()) << mode;
  }
}

// Whatever lies at the index path of a new file is not the file's own, and gives way at once.
TEST_F(Opening, ANewFileTakesThePlaceOfWhatLiesAtItsIndexPath) {
  const auto folder = [](const std::string& data, std::optional<std::string> index) {
    std::map<std::string, std::string> files{{"run.vuxo", data}};
    if (index) files["run.vuxo_index"] = *index;
    return files;
  };
  for (const bool isLink : {false, true}) {
    for (const uint32_t flags : {0U, uint32_t{vuxOpenFlagIndexIfExists}}) {
      std::filesystem::remove(path);
      std::filesystem::remove(indexPath);
      if (isLink) {
        std::filesystem::create_symlink(dir / "elsewhere", indexPath);
      } else {
        WriteWholeFile(indexPath, Plain({7}).indexBytes());
      }
      const bool hasIndex = flags == 0;
      TestFile file(path, vuxOpenModeCreateNew, flags);
      EXPECT_TRUE(ReadFolder(dir) == folder("", hasIndex ? std::optional("") : std::nullopt))
          << "link " << isLink << ", flags " << flags;
      EXPECT_EQ(AppendCode(file, 1), vuxOk);
      file.Close();
      const std::optional<std::string> index = Plain({1}).indexBytes();
      EXPECT_TRUE(ReadFolder(dir) == folder(Plain({1}).bytes(), hasIndex ? index : std::nullopt))
          << "link " << isLink << ", flags " << flags;
    }
  }
}

TEST_F(Opening, AnExistingFileKeepsTheByteOrderOfItsLastSegment) {
  const std::string little = Plain({1});
  b = kBigEndian;
  const std::string big = Plain({1});
  for (const auto& [first, last] : {std::pair{little, big}, std::pair{big, little}}) {
    Put(first + last);
    TestFile file(path, vuxOpenModeReadWrite, last == little ? uint32_t{vuxOpenFlagBigEndian} : 0);
    file.Append<int32_t>(kY, {1});
    file.Flush();
    EXPECT_EQ(ReadWholeFile(path).substr(2 * last.size(), 12), last.substr(0, 12));
  }
  EXPECT_EQ(OpenCode(vuxOpenModeRead, vuxOpenFlagAdvHandle | vuxOpenFlagBigEndian),
            vuxErrAdvNeedsBigEndian);
  Put(Plain({1}).Version(vuxVersion4712));
  EXPECT_EQ(OpenCode(), vuxErrLayout);
}

TEST_F(Opening, ARefusalLeavesTheFolderAsItFoundIt) {
  b = kBigEndian;
  const std::string old = Plain({1}).Version(vuxVersion4712);
  const std::optional<std::string> none;
  // More headers than an index file is given at once, then a segment that cannot be loaded.
  std::string many;
  for (size_t headerSize = 0; headerSize <= size_t{1024} * 1024;) {
    const SegmentBytes one = Plain({1});
    many += one.bytes();
    headerSize += one.indexBytes().size();
  }
  const std::string damaged = many + std::string(28, 'x');
  const std::string mixed = many + Plain({2}).Version(vuxVersion4712).bytes();
  struct Refusal {
    std::optional<std::string> data, index;
    uint32_t mode, version;
    int32_t code;
  };
  const Refusal refusals[] = {
      {old, none, vuxOpenModeReadWrite, vuxVersion4713, vuxErrLayout},
      {old, none, vuxOpenModeOpenOrCreate, vuxVersion4713, vuxErrLayout},
      {old, none, vuxOpenModeRead, vuxVersion4713, vuxErrLayout},
      {"", "not ours", vuxOpenModeReadWrite, 4711, vuxErrVersionTooOld},
      {none, none, vuxOpenModeOpenOrCreate, 4714, vuxErrVersionTooNew},
      {none, "not ours", vuxOpenModeCreateNew, 4711, vuxErrVersionTooOld},
      // An empty index file stays empty.
      {old, "", vuxOpenModeReadWrite, vuxVersion4713, vuxErrLayout},
      {std::string("VUXm4713"), "", vuxOpenModeReadWrite, vuxVersion4713, vuxErrDamaged},
      {damaged, "", vuxOpenModeReadWrite, vuxVersion4713, vuxErrDamaged},
      {damaged, "", vuxOpenModeOpenOrCreate, vuxVersion4713, vuxErrDamaged},
      {damaged, "", vuxOpenModeRead, vuxVersion4713, vuxErrDamaged},
      {mixed, "", vuxOpenModeRead, vuxVersion4713, vuxErrNotSupported},
      {mixed, none, vuxOpenModeRead, vuxVersion4713, vuxErrNotSupported},
  };
  for (const Refusal& refusal : refusals) {
    std::filesystem::remove(path);
    std::filesystem::remove(indexPath);
    if (refusal.data) WriteWholeFile(path, *refusal.data);
    if (refusal.index) WriteWholeFile(indexPath, *refusal.index);
    const auto before = ReadFolder(dir);
    EXPECT_EQ(CodeOf([&] { TestFile(path, refusal.mode, 0, refusal.version); }), refusal.code);
    EXPECT_TRUE(ReadFolder(dir) == before) << "refusal " << &refusal - refusals;
  }
}

TEST_F(Opening, ALinkToNothingStaysWhenAnOpenLeavesNothing) {
  std::filesystem::create_symlink(dir / "elsewhere.vuxo", path);
  WriteWholeFile(indexPath, "of an earlier file");
  const auto before = ReadFolder(dir);
  EXPECT_EQ(CodeOf([&] { TestFile(path, vuxOpenModeOpenOrCreate, 0, 4714); }), vuxErrVersionTooNew);
  EXPECT_EQ(ReadFolder(dir), before);
  EXPECT_EQ(OpenCode(vuxOpenModeCreateNew), vuxErrFileOperation);
  EXPECT_EQ(ReadFolder(dir), before);
  // The empty file that an open made where the link leads goes when it closes, and the link stays.
  std::filesystem::remove(indexPath);
  const auto linkAlone = ReadFolder(dir);
  TestFile(path, vuxOpenModeOpenOrCreate).Close();
  EXPECT_EQ(ReadFolder(dir), linkAlone);
}

TEST_F(Opening, AWriterThatJoinsAReaderWritesBothFiles) {
  Put(Plain({1}));
  EXPECT_EQ(OpenStatus(), 0u);
  TestFile reader(path, vuxOpenModeRead), writer(path, vuxOpenModeReadWrite);
  EXPECT_EQ(AppendCode(writer, 2), vuxOk);
  writer.Close();
  reader.Close();
  EXPECT_EQ(ReadWholeFile(path).size(), ReadWholeFile(indexPath).size() + 2 * sizeof(int32_t));
  EXPECT_EQ(OpenStatus(), 0u);
  TestFile again(path);
  EXPECT_EQ(AppendCode(again, 3), vuxOk) << "the reader's close has completed the last segment";
  EXPECT_EQ(again.Read<int32_t>(kX), (Ints{1, 2, 3}));
}

TEST_F(Opening, AWriterThatCannotGetAccessFailsAtOnce) {
  Put(Plain({1}));
  TestFile reader(path, vuxOpenModeRead);
  std::filesystem::remove(path);
  EXPECT_EQ(OpenCode(vuxOpenModeOpenOrCreate), vuxErrFileNotFound);
  EXPECT_EQ(reader.Read<int32_t>(kX), Ints{1});
}

TEST_F(Opening, TheShareOfTheIndexMakesAFileFragmentedButPelkoDataNever) {
  Put(Plain({1}));
  EXPECT_EQ(OpenStatus(0.1), 0u) << "one segment cannot be improved on";
  Put(Plain({1}) + Plain({2}));
  EXPECT_EQ(OpenStatus(0.99), 0u);
  EXPECT_EQ(OpenStatus(0.9), vuxOpenStatusFragmented);
  EXPECT_EQ(OpenStatus(7.0), vuxOpenStatusFragmented) << "which stands for 0.5";
  Put(Plain({1}).Toc(toc::kUsual | toc::kPelko) + Plain({2}) + Plain({3}));
  EXPECT_EQ(OpenStatus(0.1, 1), 0u);
}

// The exported opens give partial storage a window of no bytes at the start of the file.
TEST_F(Opening, PartialStorageLeavesAnExistingFileAndItsIndexAlone) {
  for (const uint32_t mode : {vuxOpenModeReadWrite, vuxOpenModeOpenOrCreate, vuxOpenModeReplace}) {
    Put(Plain({1}));
    WriteWholeFile(indexPath, Plain({1}).indexBytes());
    TestFile file(path, mode, vuxOpenFlagPartial);
    EXPECT_THAT(file.Paths(), IsEmpty());
    EXPECT_EQ(AppendCode(file, 2), vuxErrWrite);
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), Plain({1}).bytes()) << mode;
    EXPECT_EQ(ReadWholeFile(indexPath), Plain({1}).indexBytes()) << mode;
  }
}

TEST_F(Opening, PartialStorageWritesANewFileLikeAnyOther) {
  for (const std::string oldIndex : {"", "not ours"}) {
    Put("");
    WriteWholeFile(indexPath, oldIndex);
    TestFile file(path, vuxOpenModeOpenOrCreate, vuxOpenFlagPartial);
    EXPECT_EQ(AppendCode(file, 1), vuxOk);
    EXPECT_EQ(AppendCode(file, 2), vuxOk);
    EXPECT_EQ(file.Read<int32_t>(kX), (Ints{1, 2}));
    file.Close();
    const SegmentBytes expected = b.Segment({Entry(kX, 1)}, b.Values({1, 2}));
    EXPECT_EQ(ReadWholeFile(path), expected.bytes());
    EXPECT_EQ(ReadWholeFile(indexPath), oldIndex.empty() ? expected.indexBytes() : oldIndex);
  }
}

}  // namespace
}  // namespace vuxo::test
