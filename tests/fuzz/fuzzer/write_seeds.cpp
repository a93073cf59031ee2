// write_seeds FOLDER: gives the fuzzer the inputs to start from.
#include "tests/fuzz/seeds.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int number = 0;
  for (const std::string& seed : vuxo::test::MakeSeeds()) {
    vuxo::test::WriteWholeFile(std::string(argv[1]) + "/" + std::to_string(++number), seed);
  }
}
