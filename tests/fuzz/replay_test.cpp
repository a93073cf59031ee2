// The fuzzer's own inputs, on every processor and without the fuzzer.
#include <gtest/gtest.h>

#include "tests/fuzz/exercise.h"
#include "tests/fuzz/seeds.h"

namespace vuxo::test {
namespace {

// A seed that has stopped being sound would quietly take its feature out of the fuzzing.
TEST(Fuzzing, EverySeedHasValuesToRead) {
  const TempDir dir(GetFastFolder());
  const std::vector<std::string> seeds = MakeSeeds();
  for (size_t i = 0; i < seeds.size(); ++i) EXPECT_GT(Exercise(seeds[i], dir), 0u) << i;
}

TEST(Fuzzing, WhatItFoundStaysMended) {
  const TempDir dir(GetFastFolder());
  const auto findings = std::filesystem::path(__FILE__).replace_filename("findings");
  for (const auto& finding : std::filesystem::directory_iterator(findings)) {
    EXPECT_NO_THROW(Exercise(ReadWholeFile(finding.path()), dir)) << finding.path();
  }
}

}  // namespace
}  // namespace vuxo::test
