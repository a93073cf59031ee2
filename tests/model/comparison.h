#pragma once

#include "tests/model/model.h"
#include "tests/support/random.h"
#include "tests/support/test_file.h"

namespace vuxo::test {

// Expects that the handle reads `expected`: channel by channel, in random windows, and all numeric
// channels at once. The handle must have nothing staged, and its buffer is empty afterwards.
void ExpectReads(TestFile& file, const FileContents& expected, Random& random);

// Expects that the handle's buffer has these copies with what they stage, and that their staged
// values read as following those in the file. It changes nothing.
void ExpectBufferHolds(uint32_t handle, const Model::Buffer& expected, Random& random);

// ExpectReads of fresh opens of a copy of the file, with its index file and without.
void ExpectFreshOpensRead(const std::string& path, const FileContents& expected, Random& random);

}  // namespace vuxo::test
