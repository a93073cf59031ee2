// What libFuzzer calls. `./dev fuzz` runs it; given an input file, it runs just that one.
#include <random>
#include <vector>

#include "tests/fuzz/exercise.h"

namespace {

std::string_view AsText(const uint8_t* bytes, size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

// The start of one of the segments, or the end of the data file.
size_t PickBoundary(std::string_view data, std::minstd_rand& random) {
  std::vector<size_t> boundaries{data.size()};
  for (size_t at = data.find("VUXm"); at != data.npos; at = data.find("VUXm", at + 1)) {
    boundaries.push_back(at);
  }
  return boundaries[random() % boundaries.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const vuxo::test::TempDir dir;
  vuxo::test::Exercise(AsText(bytes, size), dir);
  return 0;
}

// Follows the first segments of one file with the last of another. Cuts at random places would
// hardly ever give a chain that loads.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* first, size_t firstSize,
                                            const uint8_t* second, size_t secondSize,
                                            uint8_t* result, size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  std::string_view head = AsText(first, firstSize), tail = AsText(second, secondSize);
  head = head.substr(0, head.find(vuxo::test::kIndexStart));
  tail = tail.substr(0, tail.find(vuxo::test::kIndexStart));
  std::string joined(head.substr(0, PickBoundary(head, random)));
  joined += tail.substr(PickBoundary(tail, random));
  return joined.copy(reinterpret_cast<char*>(result), maxSize);
}
