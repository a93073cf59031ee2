// Opening and closing, on disk and in memory.
#include <cerrno>

#include "tests/api/api_test.h"
#include "tests/support/pipe.h"

namespace vuxo::test {
namespace {

// Refusal and Status leave no handle open behind them, so they can be called in a row on one path.
// InMemory passes its handle on to the TestFile it returns.
class Open : public ApiTest {
 protected:
  // The code of an open that is expected to fail.
  static int32_t Refusal(const std::string& name, uint32_t mode, uint32_t flags = 0,
                         uint32_t version = vuxVersion4713) {
    // Starts at 0 because a failed open is expected to set the handle to vuxNoId. A bad path is
    // different: it leaves the handle untouched, so it is tested without this helper.
    uint32_t handle = 0;
    const int32_t code = VuxFileOpenExU_NT(name.c_str(), mode, flags, version, &handle);
    EXPECT_EQ(handle, vuxNoId);
    return code;
  }

  // Opens the file for reading, closes it again and returns the status. The two limits come in
  // another order than in the library call, which takes the index ratio before the segment count.
  uint32_t Status(uint64_t minDataSize, uint64_t maxSegments, double maxIndexRatio = 1.0,
                  uint32_t flags = 0) {
    // 99 is no expected status, so a 0 in a test has to come from the call.
    uint32_t handle = vuxNoId, status = 99;
    VuxFileOpenExFileInfoU(path.c_str(), vuxOpenModeRead, flags, 0, &handle, &status, minDataSize,
                           maxIndexRatio, maxSegments);
    // Without the close the next call would find the file already open, and then fragmentation is
    // not reported.
    VuxFileClose(handle);
    return status;
  }

  // With fromDiskFile, source is the path of a file to load; otherwise it points to length bytes
  // of an image. Without a source the file starts empty.
  static TestFile InMemory(const std::string& name, bool fromDiskFile = false,
                           const char* source = nullptr, uint64_t length = 0) {
    uint32_t handle = vuxNoId;
    VuxFileOpenInMemU(name.c_str(), fromDiskFile, source, length, &handle);
    return TestFile(handle);
  }
};

TEST_F(Open, GivesANewFileItsCanonicalName) {
  std::filesystem::create_directory(dir / "d.x");
  // A known ending is recognised in any case, the index ending included, and replaced by ".vuxo";
  // a lone dot is dropped. Only a whole ending counts, so "a.vuxox" gets another one, and the dot
  // in the folder "d.x" is not taken for the start of an ending.
  const std::pair<const char*, const char*> cases[] = {
      {"a", "a.vuxo"},
      {"a.", "a.vuxo"},
      {"a.VUXO", "a.vuxo"},
      {"a.Vuxo_Index", "a.vuxo"},
      {"a.dat", "a.dat.vuxo"},
      {"a.vuxox", "a.vuxox.vuxo"},
      {"a.vuxo.vuxo", "a.vuxo.vuxo"},
      {"d.x/a", "d.x/a.vuxo"},
  };
  for (const auto& [given, expected] : cases) {
    // The temporary TestFile is gone at the end of this statement, so the file is already closed
    // when the next line looks for it.
    EXPECT_EQ(TestFile(dir / given, vuxOpenModeReplace).path(), dir / expected);
    EXPECT_FALSE(Exists(dir / expected)) << "a file that stays empty is removed";
  }
  EXPECT_EQ(TestFile(dir / "a", vuxOpenModeReplace, vuxOpenFlagKeepPath).path(), dir / "a");
  // The name of a file in memory is put into lower case, folders included.
  EXPECT_EQ(InMemory("/C/a").path(), "/c/a.vuxo");
}

TEST_F(Open, PrefersAnExistingFileOfTheGivenName) {
  WriteSmallFile();
  // No file is called "run" yet, so the ending is added and the existing file found. Once the copy
  // below has exactly that name, it comes first.
  EXPECT_EQ(TestFile(dir / "run", vuxOpenModeRead).path(), path);
  std::filesystem::copy_file(path, dir / "run");
  EXPECT_EQ(TestFile(dir / "run", vuxOpenModeRead).path(), dir / "run");
}

TEST_F(Open, AnExistingFileKeepsItsVersion) {
  uint32_t handle = vuxNoId;
  VuxFileOpenA(path.c_str(), vuxOpenModeCreateNew, 0, &handle);
  TestFile file(handle);
  // The file needs some content, since one that stays empty is removed on closing and could not be
  // opened again.
  file.Append<int32_t>(kChannel, {1});
  file.Flush();
  file.Close();

  // Version 9999 would be refused for a new file, but an existing one keeps its own: 4712, which
  // VuxFileOpenA gave it.
  const TestFile again(path, vuxOpenModeReadWrite, 0, 9999);
  // The number of a closed handle is not handed out again at once; the next open gets the next
  // number.
  EXPECT_EQ(again.handle(), handle + 1);
  EXPECT_EQ(ValueFrom(VuxFileVersionGetById, again.handle()), vuxVersion4712);
}

TEST_F(Open, ARefusalLeavesTheFileAsItWas) {
  uint32_t handle = 7;
  // The cast gives all three elements one type, which the loop needs to deduce its list.
  for (const char* bad : {static_cast<const char*>(nullptr), "", "/"}) {
    EXPECT_EQ(VuxFileOpenU_NT(bad, vuxOpenModeRead, 0, &handle), vuxErrBadPath);
  }
  EXPECT_EQ(handle, 7u);
  EXPECT_EQ(Refusal(path, vuxOpenModeReadWrite), vuxErrFileNotFound);

  WriteSmallFile();
  const std::string bytes = ReadWholeFile(path);
  EXPECT_EQ(Refusal(path, 5), vuxErrBadArgument);
  EXPECT_EQ(Refusal(path, vuxOpenModeCreateNew), vuxErrFileOperation);
  // Versions 4712 and 4713 are accepted for a new file, so 4711 and 4714 are the nearest on either
  // side.
  EXPECT_EQ(Refusal(path, vuxOpenModeReplace, 0, 4711), vuxErrVersionTooOld);
  EXPECT_EQ(Refusal(path, vuxOpenModeReplace, 0, 4714), vuxErrVersionTooNew);
  EXPECT_EQ(Refusal(path, vuxOpenModeReplace, vuxOpenFlagBigEndian, 4712), vuxErrLayout);
  EXPECT_EQ(Refusal(path, vuxOpenModeReplace, vuxOpenFlagAdvHandle), vuxErrAdvNeedsBigEndian);

  // Stays open for the rest of the test, so the refusals below come from a conflict with an open
  // file. The bad mode is the exception: it is reported ahead of the conflict.
  const TestFile open(path, vuxOpenModeRead, vuxOpenFlagNotOpen | vuxOpenFlagAdv);
  EXPECT_EQ(Refusal(path, 5), vuxErrBadArgument);
  EXPECT_EQ(Refusal(path, vuxOpenModeReplace), vuxErrAlreadyOpen);
  EXPECT_EQ(Refusal(path, vuxOpenModeCreateNew), vuxErrAlreadyOpen);
  EXPECT_EQ(Refusal(path, vuxOpenModeRead, vuxOpenFlagNotOpen), vuxErrAlreadyOpen);
  EXPECT_EQ(Refusal(path, vuxOpenModeRead, vuxOpenFlagAdvHandle), vuxErrStorageKindDiffers);
  EXPECT_EQ(Refusal(path, vuxOpenModeRead, vuxOpenFlagAdv), vuxErrAdvConflict);
  // Even the refused attempts to replace the file have not changed a byte.
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(Open, AFailureOfTheSystemLeavesItsErrorNumber) {
  std::filesystem::create_directory(dir / "folder");
  const std::string pipe = dir / "pipe";
  MakePipe(pipe);
  const struct {
    std::string path;
    uint32_t mode;
    int32_t code;
    int number;
  } cases[] = {
      {path, vuxOpenModeReadWrite, vuxErrFileNotFound, ENOENT},
      {dir / "folder", vuxOpenModeRead, vuxErrFileOperation, EISDIR},
      // Nothing waits for the other end of a pipe.
      {pipe, vuxOpenModeReadWrite, vuxErrFileOperation, EPERM},
      {pipe, vuxOpenModeOpenOrCreate, vuxErrFileOperation, EPERM},
      {pipe, vuxOpenModeReplace, vuxErrFileOperation, EPERM},
      {pipe, vuxOpenModeRead, vuxErrFileOperation, EPERM},
  };
  for (const auto& c : cases) {
    const bool waited = WaitsOnPipe(pipe, [&] {
      // A successful call need not reset errno, so a number left by the previous case could pass
      // for this one.
      errno = 0;
      // vuxOpenFlagKeepPath has each name used as given, without an ending added.
      EXPECT_EQ(Refusal(c.path, c.mode, vuxOpenFlagKeepPath), c.code) << c.path << c.mode;
      EXPECT_EQ(errno, c.number) << c.path << c.mode;
    });
    EXPECT_FALSE(waited) << c.path << c.mode;
  }
  EXPECT_FALSE(WaitsOnPipe(pipe, [&] {
    EXPECT_EQ(CodeOf([&] { InMemory("m", true, pipe.c_str()); }), vuxErrFileOperation);
  }));
  // The refused replacement has not put an ordinary file in place of the pipe.
  EXPECT_TRUE(IsPipe(pipe));
}

TEST_F(Open, HandlesShareOneFileButNotTheirBuffers) {
  WriteSmallFile();
  // All three handles lead to one open file, since paths that differ only in case are the same to
  // the library.
  TestFile reader(path, vuxOpenModeRead), writer(dir / "RUN.VUXO"), quitter(path);
  EXPECT_EQ(ValueFrom(VuxOpenFilesGetCnt), 3u);
  EXPECT_EQ(CodeOf([&] { reader.Obj(kChannel); }), vuxErrReadOnly);

  writer.Append<int32_t>(kChannel, {4});
  quitter.Append<int32_t>(kChannel, {99});
  // Closing discards what was staged and not flushed, so 99 never reaches the file and the final
  // read gives 1, 2, 3, 4.
  quitter.Close();
  EXPECT_EQ(VuxFileClose_NT(quitter.handle()), vuxErrBadHandle);
  // Staged values alone do not outdate other buffers. Only the writer's flush does, and the
  // writer's own buffer stays current.
  EXPECT_FALSE(VuxFileBufIsOutdated(reader.handle()));
  writer.Flush();
  EXPECT_EQ(VuxFileBufIsOutdated_NT(reader.handle()), vuxYes);
  EXPECT_EQ(VuxFileBufIsOutdated_NT(writer.handle()), vuxNo);
  writer.Close();
  EXPECT_THAT(reader.Read<int32_t>(kChannel), ElementsAre(1, 2, 3, 4));
  ExpectSameAsFreshOpen(reader);
}

TEST_F(Open, ReportsFragmentationAndAStaleIndex) {
  TestFile file(path, vuxOpenModeReplace, 0, vuxVersion4712);
  // Each flush leaves a segment of its own here, so the file ends up with three. A limit of 3 is
  // therefore still met, and a limit of 2 is exceeded.
  for (int i = 0; i < 3; ++i) {
    file.Append<int32_t>(kChannel, {i});
    file.Flush();
  }
  file.Close();
  EXPECT_EQ(Status(0, 3), 0u);
  EXPECT_EQ(Status(0, 2), vuxOpenStatusFragmented);
  // A file is judged only from a certain amount of data on. With the size of the whole file as
  // that minimum, the same three segments no longer count.
  EXPECT_EQ(Status(ReadWholeFile(path).size(), 2), 0u);

  // Four extra bytes are enough for the index to no longer match its file.
  WriteWholeFile(path + "_index", ReadWholeFile(path + "_index") + "VUXh");
  EXPECT_EQ(Status(0, 2), vuxOpenStatusFragmented | vuxOpenStatusIndexStale);
  uint32_t handle = vuxNoId, status = 0;
  VuxFileOpenExFileInfoU(path.c_str(), vuxOpenModeRead, 0, 0, &handle, &status, 0, 1.0, 2);
  // Holds the handle, so that the last Status call meets a file that is already open.
  const TestFile open(handle);
  EXPECT_EQ(status, vuxOpenStatusFragmented | vuxOpenStatusIndexStale);
  EXPECT_EQ(Status(0, 2), vuxOpenStatusIndexStale);  // not for a file that is open already
}

TEST_F(Open, OnlyAnIndexFileInUseCountsTowardsFragmentation) {
  TestFile file(path, vuxOpenModeReplace, 0, vuxVersion4712);
  for (int i = 0; i < 2; ++i) {
    file.Append<int32_t>(kChannel, {i});
    file.Flush();
  }
  file.Close();
  const double ratio = static_cast<double>(ReadWholeFile(path + "_index").size()) /
                       static_cast<double>(ReadWholeFile(path).size());
  // Two segments are within the limit of 2, so the index ratio alone decides. Half the real ratio
  // is exceeded; the exact ratio is not.
  EXPECT_EQ(Status(0, 2, ratio / 2), vuxOpenStatusFragmented);
  EXPECT_EQ(Status(0, 2, ratio), 0u);

  std::filesystem::remove(path + "_index");
  // With the index file gone there is no ratio to exceed, and the flag does not cause a new index
  // to be made.
  EXPECT_EQ(Status(0, 2, ratio / 2, vuxOpenFlagIndexIfExists), 0u);
  EXPECT_FALSE(Exists(path + "_index"));
}

TEST_F(Open, AFileInMemoryGoesOutAsBytesAndComesBack) {
  TestFile file = InMemory(path);
  const uint32_t h = file.handle();
  uint64_t size = 0;
  EXPECT_EQ(VuxFileInMemBlockSizeSet_NT(h, 1023), vuxErrBadBlockSize);
  VuxFileInMemBlockSizeSet(h, 1024);
  file.Append(kChannel, std::vector<double>(500, 1.5));
  file.Flush(vuxFlushFinish);
  // The block size can be set only until data has been written; the refused change leaves it at
  // 1024.
  EXPECT_EQ(VuxFileInMemBlockSizeSet_NT(h, 2048), vuxErrBlockSizeFixed);
  VuxFileInMemBlockSizeGet(h, &size);
  EXPECT_EQ(size, 1024u);
  EXPECT_FALSE(Exists(path));

  // A null buffer only asks for the size. This does not count as reading the image out, so changes
  // are still possible afterwards.
  VuxFileInMemReadBytes(h, nullptr, 0, UINT64_MAX, &size);
  std::string bytes(static_cast<size_t>(size), '\0');
  EXPECT_EQ(VuxFileInMemReadBytes_NT(h, bytes.data(), size + 1, 1, nullptr), vuxErrEndOfData);
  // A count of 2^32 is refused, whereas UINT64_MAX is accepted and means everything up to the end.
  EXPECT_EQ(VuxFileInMemReadBytes_NT(h, bytes.data(), 0, 1ULL << 32, nullptr), vuxErrBadArgument);
  file.Obj(kChannel);  // it still takes changes
  VuxFileBufClear(h);

  uint64_t copied = 0;
  // The first bytes handed out close the image to changes. Reading goes on all the same, here in
  // two pieces: 10 bytes, then the remaining size - 10.
  VuxFileInMemReadBytes(h, bytes.data(), 0, 10, &copied);
  VuxFileInMemReadBytes(h, bytes.data() + 10, 10, UINT64_MAX, &copied);
  EXPECT_EQ(copied, size - 10);
  EXPECT_EQ(CodeOf([&] { file.Obj(kChannel); }), vuxErrImageReadOut);
  EXPECT_EQ(InMemory("copy", false, bytes.data(), size).Snapshot(), file.Snapshot());

  VuxFileInMemDumpToDiskU(h, path.c_str(), true);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_EQ(VuxFileInMemDumpToDiskA_NT(h, path.c_str(), false), vuxErrDumpTargetExists);
  EXPECT_EQ(InMemory("copy", true, (dir / "run").c_str()).Snapshot(), file.Snapshot());
}

TEST_F(Open, AFileInMemoryReadFromItsEndGivesNoBytes) {
  TestFile empty = InMemory("empty");
  TestFile written = InMemory("written");
  written.Append<int32_t>(kChannel, {1, 2});
  written.Flush(vuxFlushFinish);
  for (const uint32_t h : {empty.handle(), written.handle()}) {
    uint64_t size = 0;
    VuxFileInMemReadBytes(h, nullptr, 0, UINT64_MAX, &size);
    // One byte and "everything to the end" both have to succeed with nothing copied. An offset
    // equal to the size is still valid; one further is an error.
    for (const uint64_t count : {uint64_t{1}, uint64_t{UINT64_MAX}}) {
      char byte = 'x';
      uint64_t copied = 99;
      EXPECT_EQ(VuxFileInMemReadBytes_NT(h, &byte, size, count, &copied), vuxOk) << size;
      EXPECT_EQ(copied, 0u) << size;
      EXPECT_EQ(byte, 'x') << size;
    }
  }
}

// The caller holds the image, so it must stay the file: neither what was staged before nor the
// completion of the last segment may go into it.
TEST_F(Open, AFileInMemoryThatWasReadOutTakesNoFlush) {
  TestFile file = InMemory(path);
  const uint32_t h = file.handle();
  file.Append<int32_t>(kChannel, {1});
  file.Flush();  // leaves the segment open
  file.Append<int32_t>(kChannel, {2});
  // Asks for the size first and then reads that many bytes. The second call is the one that closes
  // the image to changes.
  const auto readOut = [&] {
    uint64_t size = 0;
    VuxFileInMemReadBytes(h, nullptr, 0, UINT64_MAX, &size);
    std::string bytes(static_cast<size_t>(size), '\0');
    VuxFileInMemReadBytes(h, bytes.data(), 0, size, &size);
    return bytes;
  };
  const std::string image = readOut();

  for (const uint32_t mode : {vuxFlushPending, vuxFlushForce, vuxFlushFinish, vuxFlushCommit}) {
    EXPECT_EQ(VuxFileBufFlush_NT(mode, h), vuxErrImageReadOut) << mode;
  }
  EXPECT_EQ(VuxAdvFlushBufedMetaData_NT(true, h), vuxErrImageReadOut);
  // Dropping the staged 2 leaves a forced flush with no work. Finishing is still refused, because
  // it would have to complete the open segment.
  VuxFileBufClear(h);
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushForce, h), vuxOk);  // it has nothing to write
  EXPECT_EQ(VuxFileBufFlush_NT(vuxFlushFinish, h), vuxErrImageReadOut);
  EXPECT_EQ(readOut(), image);
  EXPECT_THAT(file.Read<int32_t>(kChannel), ElementsAre(1));
}

TEST_F(Open, AFileInMemoryLeavesTheDiskAlone) {
  WriteSmallFile();
  WriteWholeFile(path + "_index", "an index, as far as anyone knows");
  // The state of the folder is taken once and compared after each open and each close, so a file
  // added, changed or removed on the way shows up. That includes the index file with its arbitrary
  // text.
  const auto before = ReadFolder(dir);
  for (const bool fromDiskFile : {false, true}) {
    // An image that was never written to is still no empty file on disk to be removed.
    for (const bool writes : {false, true}) {
      SCOPED_TRACE(testing::Message() << "from disk " << fromDiskFile << ", writes " << writes);
      // Each is named like the file on disk.
      TestFile file = fromDiskFile ? InMemory(dir / "run", true, path.c_str()) : InMemory(path);
      EXPECT_EQ(ReadFolder(dir), before);
      if (writes) {
        file.Append<int32_t>(kChannel, {4});
        file.Flush();
      }
      file.Close();
      EXPECT_EQ(ReadFolder(dir), before);
    }
  }
}

TEST_F(Open, FilesInMemoryAndOnDiskAreKeptApart) {
  EXPECT_EQ(CodeOf([&] { InMemory("m", true, nullptr); }), vuxErrBadArgument);
  EXPECT_EQ(CodeOf([&] { InMemory("m", true, "/"); }), vuxErrBadPath);
  // Depends on running before WriteSmallFile, while nothing exists at that path yet.
  EXPECT_EQ(CodeOf([&] { InMemory("m", true, path.c_str()); }), vuxErrFileNotFound);

  WriteSmallFile();
  TestFile onDisk(path);
  const TestFile inMemory = InMemory("m");
  // A file in memory cannot take the name of a disk file that is open.
  EXPECT_EQ(CodeOf([&] { InMemory(path); }), vuxErrAlreadyOpen);
  EXPECT_EQ(VuxFileInMemBlockSizeSet_NT(onDisk.handle(), 1024), vuxErrNotInMemory);
  // Permission to overwrite does not help here: the target is open, and its values are still there
  // below.
  EXPECT_EQ(VuxFileInMemDumpToDiskU_NT(inMemory.handle(), path.c_str(), true), vuxErrAlreadyOpen);
  EXPECT_THAT(onDisk.Read<int32_t>(kChannel), ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace vuxo::test
