// A handle as the tests use it, through the exported functions alone. Objects are named by their
// paths, and a failure raises vuxException (see CodeOf).
//
//   TestFile file(dir / "run.vuxo");
//   file.Append<double>("/'g'/'c'", {1.5, 2.5});
//   file.SetProp("/'g'", "unit", "V");
//   file.Flush();
//   EXPECT_THAT(file.Read<double>("/'g'/'c'"), ElementsAre(1.5, 2.5));
//   ExpectSameAsFreshOpen(file);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "interface/vuxo.h"
#include "tests/support/caller_values.h"
#include "tests/support/error_code.h"
#include "tests/support/temp_dir.h"

namespace vuxo::test {

class TestFile {
 public:
  explicit TestFile(const std::string& path, uint32_t mode = vuxOpenModeOpenOrCreate,
                    uint32_t flags = 0, uint32_t version = vuxVersion4713) {
    VuxFileOpenExU(path.c_str(), mode, flags, version, &m_handle);
  }
  // Takes over a handle that was opened some other way.
  explicit TestFile(uint32_t handle) : m_handle(handle) {}
  TestFile(TestFile&& other) noexcept : m_handle(std::exchange(other.m_handle, vuxNoId)) {}
  TestFile& operator=(TestFile&& other) noexcept {
    VuxFileClose_NT(std::exchange(m_handle, std::exchange(other.m_handle, vuxNoId)));
    return *this;
  }
  ~TestFile() { VuxFileClose_NT(m_handle); }

  uint32_t handle() const { return m_handle; }
  std::string path() const { return TextFrom(VuxGetFilePathU, m_handle); }
  void Close() { VuxFileClose(m_handle); }

  // ---- Changes ---------------------------------------------------------------------------------

  // Creates the object in the buffer or finds it there, and returns its id.
  uint32_t Obj(const std::string& objPath) {
    uint32_t id = vuxNoId;
    VuxObjCreateOrGetU(objPath.c_str(), m_handle, &id);
    return id;
  }

  // T is a number, a time stamp, a complex number or std::string.
  template <typename T>
  void Append(const std::string& objPath, const std::vector<T>& values,
              vuxDataType type = TypeOf<T>()) {
    const auto count = static_cast<uint32_t>(values.size());
    if constexpr (std::is_same_v<T, std::string>) {
      std::vector<const char*> texts(count + 1);  // never a null array
      std::vector<uint32_t> lengths(count + 1);
      for (uint32_t i = 0; i < count; ++i) {
        texts[i] = values[i].data();
        lengths[i] = static_cast<uint32_t>(values[i].size());
      }
      VuxObjRawSetStringU(type, count, texts.data(), lengths.data(), m_handle, Obj(objPath));
    } else {
      VuxObjRawSet(type, values.data(), count, m_handle, Obj(objPath));
    }
  }

  template <typename T>
  void SetProp(const std::string& objPath, const std::string& name, const T& value) {
    if constexpr (std::is_convertible_v<T, std::string>) {
      VuxPropSetU(name.c_str(), vuxTypeString, std::string(value).c_str(), m_handle, Obj(objPath));
    } else {
      VuxPropSetU(name.c_str(), TypeOf<T>(), &value, m_handle, Obj(objPath));
    }
  }

  void Flush(uint32_t mode = vuxFlushPending) { VuxFileBufFlush(mode, m_handle); }

  // ---- Reads -----------------------------------------------------------------------------------

  // Brings in what passes the filter, and returns the id of an object or vuxNoId. The objects stay
  // in the buffer until a flush or a clear.
  uint32_t Load(const std::string& objPath = "/") {
    uint32_t status = 0;
    VuxFileBufRead(0, &status, m_handle);
    int32_t id = -1;
    VuxFileBufGetObjIdFromPathU(objPath.c_str(), m_handle, &id);
    return static_cast<uint32_t>(id);
  }

  // The paths of the buffer's active objects, in the order of their ids. A walk that gives more ids
  // than the buffer counts would never end, so it stops there and fails.
  std::vector<std::string> ActivePaths() const {
    const uint32_t count = ValueFrom(VuxFileBufGetObjCnt, m_handle);
    std::vector<std::string> paths;
    int32_t id = -1;
    for (VuxFileBufGetFirstObjId(&id, m_handle); id != -1;
         VuxFileBufGetNextObjId(&id, m_handle, id)) {
      if (paths.size() == count) {
        ADD_FAILURE() << "the walk over the ids did not end after the " << count
                      << " active objects";
        break;
      }
      paths.push_back(TextFrom(VuxFileBufGetObjPathU, m_handle, static_cast<uint32_t>(id)));
    }
    return paths;
  }

  // The rest load the file's objects and, unless changes are pending, release them again.

  std::vector<std::string> Paths() {
    const Visit visit(*this);
    return ActivePaths();
  }

  // At most `count` values from `first` on. T must be as wide as the type that is delivered.
  template <typename T>
  std::vector<T> Read(const std::string& objPath, uint64_t first = 0, uint32_t count = UINT32_MAX) {
    const Visit visit(*this, objPath);
    if constexpr (std::is_same_v<T, std::string>) {
      return ReadStrings(m_handle, visit.id, first, count);
    } else {
      return ReadNumbers<T>(m_handle, visit.id, first, count);
    }
  }

  // Raises vuxErrBadProperty when there is none of that name.
  template <typename T>
  T Prop(const std::string& objPath, const std::string& name) {
    const Visit visit(*this, objPath);
    uint32_t propId = vuxNoId;
    VuxPropGetIdByNameU(name.c_str(), &propId, m_handle, visit.id);
    return ReadProp<T>(m_handle, visit.id, propId);
  }

  // All that the handle reads, as lines of text: objects by path, each with its properties in
  // order, its first values and a hash of all of them. A read that fails shows its code.
  std::string Snapshot() {
    const Visit visit(*this);
    std::vector<std::string> paths = ActivePaths();
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const std::string& objPath : paths) {
      int32_t id = -1;
      VuxFileBufGetObjIdFromPathU(objPath.c_str(), m_handle, &id);
      text += objPath + "\n" + DescribeObj(m_handle, static_cast<uint32_t>(id));
    }
    return text;
  }

 private:
  struct Visit {
    explicit Visit(TestFile& file, const std::string& objPath = "/")
        : handle(file.m_handle), id(file.Load(objPath)) {}
    ~Visit() {
      if (VuxFileBufIsTransactionPending_NT(handle) == vuxNo) VuxFileBufClear_NT(handle);
    }

    uint32_t handle;
    uint32_t id;
  };

  uint32_t m_handle = vuxNoId;
};

// Expects that the handle reads the same as a fresh open of a copy of its file, first with a copy
// of the index file (if there is one) and then without.
inline void ExpectSameAsFreshOpen(TestFile& file) {
  const std::string live = file.Snapshot();
  const std::string path = file.path();
  bool inMemory = false;
  VuxIsFileInMem(file.handle(), &inMemory);

  for (const bool withIndex : {true, false}) {
    if (withIndex && (inMemory || !Exists(path + "_index"))) continue;
    const TempDir dir;
    const std::string copy = dir / std::filesystem::path(path).filename();
    if (inMemory) {
      VuxFileInMemDumpToDiskU(file.handle(), copy.c_str(), false);
    } else {
      std::filesystem::copy_file(path, copy);
    }
    if (withIndex) std::filesystem::copy_file(path + "_index", copy + "_index");
    EXPECT_EQ(TestFile(copy, vuxOpenModeRead).Snapshot(), live)
        << "a fresh open " << (withIndex ? "with" : "without") << " the index file";
  }
}

}  // namespace vuxo::test
