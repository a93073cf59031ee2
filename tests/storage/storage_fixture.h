/*
 * Gives the storage tests a path in a temporary directory, a way to open any kind of storage
 * there, and short helpers that write at a position and read everything back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "source/storage/file_handle.h"
#include "tests/support/error_code.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace vuxo::test {

class StorageTest : public testing::Test {
 protected:
  std::unique_ptr<vuxFileHandle> Open(uint32_t flags, uint32_t mode, FileOpenInfo info = {}) const {
    auto file = NewVuxFileHandle(flags, &info);
    EXPECT_TRUE(file->CreateFile(path, mode));
    return file;
  }

  const TempDir dir;
  const std::string path = dir / "file";
};

// The code with which the write ends.
inline int32_t Write(vuxFileHandle& file, uint64_t position, std::string_view bytes) {
  return CodeOf([&] { file.InsertIntoFile(position, {bytes.data(), bytes.size()}); });
}

inline std::string ReadAll(vuxFileHandle& file) {
  // Asks for one byte more than the stated size, so a file that delivers too much shows.
  std::string bytes(static_cast<size_t>(file.GetFileSize()) + 1, '\0');
  file.SetFilePointer(0, vuxSeekFromStart);
  bytes.resize(file.ReadFile(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace vuxo::test
