// Replays the regression inputs of one fuzz target through its own entry point: every
// input a fuzzer once found a fault with, and the empty input, must end cleanly. A fault
// that comes back aborts the test (or the sanitizers of a sanitized build stop it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The empty input ("") and the files of the target's regression directory, by name.
std::vector<std::string> Inputs() {
  std::vector<std::string> names{""};
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(QUINTOR_REGRESSIONS_DIR, ec)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin() + 1, names.end());
  return names;
}

std::vector<std::uint8_t> Bytes(const std::string& name) {
  if (name.empty()) return {};
  std::ifstream in(fs::path(QUINTOR_REGRESSIONS_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayTest, EndsCleanly) {
  const std::vector<std::uint8_t> bytes = Bytes(GetParam());
  ASSERT_TRUE(GetParam().empty() || !bytes.empty()) << "cannot read " << GetParam();
  EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

// Test names are the file names with every character but letters and digits as "_".
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  if (info.param.empty()) return "empty";
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(QUINTOR_FUZZ_TARGET_NAME, ReplayTest, ::testing::ValuesIn(Inputs()),
                         TestName);

}  // namespace
