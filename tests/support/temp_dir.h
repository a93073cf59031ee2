// A folder of a test's own, and whole files as strings.
//
// The folders go where a memory file system can be written, since much of what the tests do would
// otherwise wait for a disk; elsewhere, as in a container whose /dev/shm is read-only, they go to
// the system's temporary folder (TMPDIR, when it is set).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace vuxo::test {

// Why the system's temporary folder, which TMPDIR may name, cannot be found.
inline std::string DescribeNoTempFolder(const std::error_code& error) {
  const char* named = std::getenv("TMPDIR");
  const std::string where = named != nullptr ? std::string(" in TMPDIR, ") + named : "";
  return "there is no temporary folder" + where + ": " + error.message();
}

inline std::filesystem::path GetTempFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) throw std::runtime_error(DescribeNoTempFolder(error));
  return folder;
}

// Where GetFastFolder leads, and why not to memory when it does not.
struct FastFolder {
  std::filesystem::path path;
  std::string whyNotInMemory;  // empty when `path` is in memory
};

inline const FastFolder& FindFastFolder() {
  static const FastFolder folder = [] {
    const std::string inMemory = "/dev/shm";
    std::string probe = inMemory + "/vuxo-XXXXXX";
    if (mkdtemp(probe.data()) != nullptr) {
      rmdir(probe.c_str());
      return FastFolder{inMemory, ""};
    }
    const int probeError = errno;
    const std::string why = inMemory + " cannot be written: " + std::strerror(probeError);
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) throw std::runtime_error(why + ", and " + DescribeNoTempFolder(error));
    return FastFolder{std::move(temp), why};
  }();
  return folder;
}

// A memory file system if one can be written, for work that would otherwise wait for a disk.
inline std::filesystem::path GetFastFolder() { return FindFastFolder().path; }

class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& parent = GetTempFolder())
      : m_path(parent / "vuxo-XXXXXX") {
    if (mkdtemp(m_path.data()) != nullptr) return;
    const int error = errno;
    std::string why = "cannot create a folder in " + parent.string() + ": " + std::strerror(error);
    const std::string& whyNotInMemory = FindFastFolder().whyNotInMemory;
    if (!whyNotInMemory.empty()) why += ", and " + whyNotInMemory;
    throw std::runtime_error(why + " (TMPDIR may name a folder that can)");
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Empty when there is no such file.
inline std::string ReadWholeFile(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
    throw std::runtime_error("cannot write " + path);
  }
}

// The names and contents of a folder's files, and where its links lead.
inline std::map<std::string, std::string> ReadFolder(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string& seen = files[entry.path().filename()];
    if (entry.is_symlink()) seen = "link to " + read_symlink(entry.path()).string() + ": ";
    std::error_code leadsNowhere;  // a link loop, say
    if (entry.is_regular_file(leadsNowhere)) seen += ReadWholeFile(entry.path());
  }
  return files;
}

}  // namespace vuxo::test
