// A folder of a test's own, and whole files as strings.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vuxo::test {

// A memory file system if there is one, for work that would otherwise wait for a disk.
inline std::filesystem::path GetFastFolder() {
  const std::filesystem::path inMemory = "/dev/shm";
  return is_directory(inMemory) ? inMemory : std::filesystem::temp_directory_path();
}

class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path())
      : m_path(parent / "vuxo-XXXXXX") {
    if (mkdtemp(m_path.data()) == nullptr) throw std::runtime_error("cannot create " + m_path);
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
