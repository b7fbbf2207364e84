// quintor-win: compiles window-script source text (UTF-8) into the masked CP866 item
// file the program reads, and turns such a file back into text.
//
//   quintor-win compile SRC OUT   errors go to standard error as "SRC:line N: reason"
//   quintor-win decompile FILE    the text goes to standard output

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "win_source.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Writes beside the target and renames, so a failed run leaves no half-written file.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

int Compile(const std::string& source, const std::string& target) {
  std::string text;
  if (!ReadBytes(source, text)) {
    std::cerr << source << ": cannot read the file\n";
    return kExitFailure;
  }
  const CompileResult result = CompileWindowSource(text);
  for (const std::string& error : result.errors) std::cerr << source << ":" << error << "\n";
  if (!result.errors.empty()) return kExitFailure;
  if (!WriteBytes(target, result.file)) {
    std::cerr << target << ": cannot write the file\n";
    return kExitFailure;
  }
  return 0;
}

int Decompile(const std::string& path) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) {
    std::cerr << path << ": cannot read the file\n";
    return kExitFailure;
  }
  const DecompileResult result =
      DecompileWindowFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!result.error.empty()) {
    std::cerr << path << ": " << result.error << "\n";
    return kExitFailure;
  }
  std::cout << result.text;
  return std::cout.good() ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2]);
  if (args.size() == 2 && args[0] == "decompile") return Decompile(args[1]);
  std::cerr << "usage: quintor-win compile SRC OUT\n"
               "       quintor-win decompile FILE\n";
  return kExitUsage;
}
