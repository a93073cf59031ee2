// Each open fails at its first, second, third... file operation or allocation in turn. Whatever
// refuses it, the folder must be as the open found it.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "source/foundation/scope_guard.h"
#include "tests/faults/system_calls.h"
#include "tests/support/test_file.h"

namespace vuxo::test {
namespace {

constexpr uint32_t kAdvFlags = vuxOpenFlagBigEndian | vuxOpenFlagAdv | vuxOpenFlagAdvHandle;

struct Folder {
  std::optional<std::string> data, index;
  bool hasDataLink = false;  // to a file that is not there
};

TEST(RefusedOpens, LeaveTheFolderAsTheyFoundIt) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  const std::string indexPath = path + "_index";
  {
    TestFile file(path, vuxOpenModeCreateNew, vuxOpenFlagBigEndian);
    file.Append<int32_t>("/'g'/'c'", {1, 2});
    file.Flush();
  }
  const std::string data = ReadWholeFile(path);
  const std::string index = ReadWholeFile(indexPath);
  ASSERT_FALSE(data.empty() || index.empty());
  const std::string old = "of an earlier file";
  const std::optional<std::string> none;
  const Folder folders[] = {{none, none},       {none, old},      {"", none}, {"", ""},
                            {"", old},          {data, none},     {data, ""}, {data, index},
                            {none, none, true}, {none, old, true}};

  for (const Folder& folder : folders) {
    const auto layOut = [&] {
      for (const std::string& name : {path, indexPath, dir / "elsewhere"}) {
        std::filesystem::remove(name);
      }
      if (folder.data) WriteWholeFile(path, *folder.data);
      if (folder.hasDataLink) std::filesystem::create_symlink(dir / "elsewhere", path);
      if (folder.index) WriteWholeFile(indexPath, *folder.index);
    };
    for (uint32_t mode = 0; mode <= vuxOpenModeRead; ++mode) {
      for (const uint32_t flags : {0U, uint32_t{kAdvFlags}}) {
        for (const Resource resource : {Resource::kFiles, Resource::kMemory}) {
          for (uint64_t uses = 0;; ++uses) {
            layOut();
            const auto before = ReadFolder(dir);
            Fault fault{resource, uses};
            uint32_t handle = vuxNoId;
            gSystem.fault = &fault;
            const int32_t code =
                VuxFileOpenExU_NT(path.c_str(), mode, flags, vuxVersion4713, &handle);
            gSystem.fault = nullptr;
            if (code == vuxOk) {
              if (mode == vuxOpenModeReplace) {
                EXPECT_EQ(ReadWholeFile(path), "");
              }
              VuxFileClose(handle);
            } else {
              EXPECT_TRUE(ReadFolder(dir) == before)
                  << "folder " << &folder - folders << ", mode " << mode << ", flags " << flags
                  << ", " << (resource == Resource::kFiles ? "file operation " : "allocation ")
                  << uses << ", code " << code;
            }
            // A refused open has taken back the handle and the file that it had issued.
            EXPECT_EQ(ValueFrom(VuxOpenFilesGetCnt), 0U);
            EXPECT_EQ(gSystem.openFileCnt, 0);
            if (!fault.hasStruck) break;
          }
        }
      }
    }
  }
}

// The index file is made while the data file loads. One that is made but cannot be measured is
// not used, and goes like any other when the load refuses the open.
TEST(RefusedOpens, TakeBackAnIndexFileThatCouldNotBeMeasured) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  {
    TestFile file(path, vuxOpenModeCreateNew);
    file.Append<int32_t>("/'g'/'c'", {1, 2});
    file.Flush();
  }
  const std::string damaged = ReadWholeFile(path) + "a lead-in that is damaged";
  gSystem.faultyCall = "fstat";
  const ScopeGuard anyCall([] { gSystem.faultyCall = {}; });
  for (const uint32_t mode : {vuxOpenModeReadWrite, vuxOpenModeOpenOrCreate, vuxOpenModeRead}) {
    for (uint64_t uses = 0;; ++uses) {
      std::filesystem::remove(path + "_index");
      WriteWholeFile(path, damaged);
      const auto before = ReadFolder(dir);
      Fault fault{Resource::kFiles, uses};
      uint32_t handle = vuxNoId;
      gSystem.fault = &fault;
      const int32_t code = VuxFileOpenExU_NT(path.c_str(), mode, 0, vuxVersion4713, &handle);
      gSystem.fault = nullptr;
      EXPECT_NE(code, vuxOk);
      EXPECT_TRUE(ReadFolder(dir) == before) << "mode " << mode << ", fstat " << uses;
      if (!fault.hasStruck) break;
    }
  }
}

// A link to nothing at the index path of a new file leads to where its index file is made. One made
// there that cannot be measured is not used, and must not stay behind, empty, at the link's end.
TEST(FailedIndexOpens, TakeBackAFileMadeThroughALink) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  const TempDir elsewhere{GetFastFolder()};
  gSystem.faultyCall = "fstat";
  const ScopeGuard anyCall([] { gSystem.faultyCall = {}; });
  for (uint64_t uses = 0;; ++uses) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + "_index");
    std::filesystem::remove(elsewhere / "run.vuxo_index");
    std::filesystem::create_symlink(elsewhere / "run.vuxo_index", path + "_index");
    Fault fault{Resource::kFiles, uses};
    uint32_t handle = vuxNoId;
    gSystem.fault = &fault;
    const int32_t code =
        VuxFileOpenExU_NT(path.c_str(), vuxOpenModeOpenOrCreate, 0, vuxVersion4713, &handle);
    gSystem.fault = nullptr;
    if (code == vuxOk) {
      TestFile file(handle);
      file.Append<int32_t>("/'g'/'c'", {1, 2});
      file.Flush();
    }
    // Whatever lies there now is an index file in use.
    for (const auto& [name, bytes] : ReadFolder(elsewhere)) {
      EXPECT_FALSE(bytes.empty()) << name << " after fstat " << uses;
    }
    if (!fault.hasStruck) break;
  }
}

// An index file that is there but does not open, for a moment or for want of descriptors, is not
// the open's to empty or to remove: the file is loaded from its data file instead.
TEST(FailedIndexOpens, LeaveTheIndexFileAsItIs) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  const std::string indexPath = path + "_index";
  {
    TestFile file(path, vuxOpenModeCreateNew);
    file.Append<int32_t>("/'g'/'c'", {1, 2});
    file.Flush();
  }
  const auto before = ReadFolder(dir);
  ASSERT_EQ(before.size(), 2U);
  for (const uint32_t mode : {vuxOpenModeReadWrite, vuxOpenModeOpenOrCreate, vuxOpenModeRead}) {
    for (const uint32_t flags : {0U, uint32_t{vuxOpenFlagIndexIfExists}}) {
      for (uint64_t uses = 0;; ++uses) {
        std::vector<FileChange> changes;
        Fault fault{Resource::kFiles, uses};
        uint32_t handle = vuxNoId;
        gSystem.changes = &changes;
        gSystem.fault = &fault;
        const int32_t code = VuxFileOpenExU_NT(path.c_str(), mode, flags, vuxVersion4713, &handle);
        gSystem.fault = nullptr;
        if (code == vuxOk) VuxFileClose(handle);
        gSystem.changes = nullptr;
        // Not even written over with the same bytes. A close may still wait for it.
        const auto changesIndex = [&](const FileChange& change) {
          return change.path == indexPath && change.kind != FileChange::kSync;
        };
        EXPECT_TRUE(std::none_of(changes.begin(), changes.end(), changesIndex))
            << "mode " << mode << ", flags " << flags << ", file operation " << uses << ", code "
            << code;
        ASSERT_TRUE(ReadFolder(dir) == before);
        if (!fault.hasStruck) break;
      }
    }
  }
}

// What a refused open has made is its own until it is gone: nobody takes its paths meanwhile,
// under another spelling.
TEST(RefusedOpens, HoldTheirPathsUntilTheirFilesAreGone) {
  const TempDir dir{GetFastFolder()};
  const std::string path = dir / "run.vuxo";
  std::vector<int32_t> codes;
  for (uint64_t uses = 0;; ++uses) {
    {
      TestFile file(path, vuxOpenModeReplace);
      file.Append<int32_t>("/'g'/'c'", {1});
      file.Flush();
    }
    std::filesystem::remove(path + "_index");  // for the open to make
    uint32_t other = vuxNoId;
    gSystem.onRemove = [&] {
      codes.push_back(VuxFileOpenExU_NT((dir / "./run.vuxo").c_str(), vuxOpenModeReadWrite, 0,
                                        vuxVersion4713, &other));
    };
    Fault fault{Resource::kFiles, uses};
    uint32_t handle = vuxNoId;
    gSystem.fault = &fault;
    VuxFileOpenExU_NT(path.c_str(), vuxOpenModeReplace, 0, vuxVersion4713, &handle);
    gSystem.fault = nullptr;
    gSystem.onRemove = nullptr;
    VuxFileClose_NT(other);
    VuxFileClose_NT(handle);
    if (!fault.hasStruck) break;
  }
  ASSERT_FALSE(codes.empty());
  EXPECT_THAT(codes, testing::Each(testing::AnyOf(vuxErrAlreadyOpen, vuxErrFileNotFound)));
}

}  // namespace
}  // namespace vuxo::test
