/*
 * Looks up one setting by reading a file line by line: ReadLine puts each line together and strips
 * its end, and GetIniValue first waits for the section line, then for the key.
 */
#include "source/foundation/ini_file.h"

#include <cstdio>

#include "source/foundation/files.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {
namespace {

// Cuts from the last carriage return, whatever follows it, and then from a line feed that is still
// there.
void StripCRLF(std::string& line) {
  for (const char lineEnd : {'\r', '\n'}) {
    const size_t position = line.rfind(lineEnd);
    if (position != std::string::npos) line.erase(position);
  }
}

// False at the end of the file.
bool ReadLine(std::FILE* stream, std::string& line) {
  line.clear();
  char piece[256];
  // A line longer than 255 characters arrives in several pieces, joined until the line feed or the
  // end of the file.
  while (std::fgets(piece, sizeof piece, stream) != nullptr) {
    line += piece;
    if (!line.empty() && line.back() == '\n') break;
  }
  // A blank line still holds its line feed here, so it does not pass for the end.
  if (line.empty()) return false;
  StripCRLF(line);
  return true;
}

}  // namespace

std::optional<std::string> GetIniValue(const std::string& file, std::string_view section,
                                       std::string_view key) {
  std::FILE* stream = OpenStreamWithoutWaiting(file.c_str(), /*forAppending=*/false);
  if (stream == nullptr) return std::nullopt;
  const ScopeGuard closeStream([stream] { std::fclose(stream); });

  // A comment needs no care of its own: it can be neither of these.
  const std::string sectionLine = "[" + std::string(section) + "]";
  const std::string keyPrefix = std::string(key) + "=";
  bool isSectionFound = false;
  for (std::string line; ReadLine(stream, line);) {
    if (!isSectionFound) {
      isSectionFound = line == sectionLine;
    } else if (line.compare(0, keyPrefix.size(), keyPrefix) == 0) {
      // A bare "key=" gives an empty string, not nullopt.
      return line.substr(keyPrefix.size());
    }
  }
  return std::nullopt;
}

}  // namespace vuxo
