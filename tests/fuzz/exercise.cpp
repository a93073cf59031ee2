/*
 * Runs one fuzzing input through the library: reads it twice, then defragments it, deletes data
 * from it and converts it to another version. Files keeps the original bytes in memory and writes
 * them back after each successful rewrite, so every rewrite starts from the input itself and not
 * from the result of the one before. Contradictions raise std::logic_error through Require, while
 * plain error codes are accepted.
 */
#include "tests/fuzz/exercise.h"

#include <algorithm>
#include <cstdio>

#include "tests/fuzz/contents.h"
#include "tests/support/caller_values.h"

namespace vuxo::test {
namespace {

class Files {
 public:
  // Without the tag, find gives npos, the whole input becomes the data and the index stays empty.
  Files(std::string_view input, const TempDir& dir)
      : m_data(input.substr(0, input.find(kIndexStart))),
        m_index(input.substr(m_data.size())),
        m_path(dir / "input.vuxo"),
        m_tempPath(dir / "temp.vuxo") {
    Restore();
  }

  const char* path() const { return m_path.c_str(); }
  const char* tempPath() const { return m_tempPath.c_str(); }
  bool IsUnchanged() const { return ReadWholeFile(m_path) == m_data; }

  void Restore() const {
    WriteWholeFile(m_path, m_data);
    // Reading or rewriting may have left an index file that does not belong to this data. An input
    // without an index has to start without one.
    std::remove((m_path + "_index").c_str());
    if (!m_index.empty()) WriteWholeFile(m_path + "_index", m_index);
  }

 private:
  // The order matters: members are initialized as declared, and m_index is cut at the size of
  // m_data.
  const std::string m_data, m_index, m_path, m_tempPath;
};

// A rewrite either leaves the file alone or gives one that opens. Returns what that one holds.
template <typename Function, typename... Args>
std::optional<Contents> Rewrite(const Files& files, Function function, Args... args) {
  if (function(files.path(), files.tempPath(), args...) != vuxOk) {
    Require(files.IsUnchanged(), "a failed rewrite changed the file");
    return std::nullopt;
  }
  std::optional<Contents> after = ReadContents(files.path());
  Require(after.has_value(), "a rewritten file does not open");
  files.Restore();
  return after;
}

// There is nothing to compare when the rewrite was refused. Objects without values are passed
// over, as they may be ones that could not be read.
void RequireSameValues(const Contents& before, const std::optional<Contents>& after) {
  if (!after) return;
  for (const auto& [path, values] : before) {
    if (values.empty()) continue;
    const auto kept = after->find(path);
    Require(kept != after->end() && kept->second == values, "a rewrite changed " + path);
  }
}

// Takes its options from `choice` digit by digit, so that inputs of different sizes cover all 16
// combinations. 23 gives fromEnd 1, keepObjects 1 and a count of 5 % 4 + 1 = 2. The values are
// meant to change, so only the checks inside Rewrite apply.
void DeleteData(const Files& files, size_t choice) {
  const uint32_t fromEnd = choice % 2;
  const uint8_t keepObjects = choice / 2 % 2;
  const uint64_t count = choice / 4 % 4 + 1, unused = 0;
  Rewrite(files, VuxFileDataDeleteU_NT, "g", nullptr, 0, fromEnd, count, keepObjects, unused,
          unused, unused, unused);
}

void Convert(const Files& files, const Contents& before) {
  uint32_t version = 0;
  VuxFileVersionGetU(files.path(), &version);
  const uint32_t other = version == vuxVersion4712 ? vuxVersion4713 : vuxVersion4712;
  RequireSameValues(before, Rewrite(files, VuxFileFormatConvertU_NT, other, "old name"));
  // Without a replacement, a property "name" renames its object.
  if (other == vuxVersion4713) Rewrite(files, VuxFileFormatConvertU_NT, other, nullptr);
}

}  // namespace

uint64_t Exercise(std::string_view input, const TempDir& dir) {
  const Files files(input, dir);
  const std::optional<Contents> contents = ReadContents(files.path());
  // Reading may create an index file, but it must leave the data file as it was.
  Require(files.IsUnchanged(), "reading changed the file");
  if (!contents) return 0;
  // Where there was no index file, there is one now.
  Require(ReadContents(files.path()) == contents, "a second open reads something else");

  RequireSameValues(*contents, Rewrite(files, VuxFileDefragmentU_NT));
  DeleteData(files, input.size());
  Convert(files, *contents);

  uint64_t valueCnt = 0;
  for (const auto& [path, values] : *contents) valueCnt += values.size();
  return valueCnt;
}

}  // namespace vuxo::test
