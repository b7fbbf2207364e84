// The window-script tool (quintor-win): the input decompiled as a .win file, and compiled
// as a UTF-8 source. A source that compiles must come back from its file unchanged in
// form: decompiling the file and compiling the text again gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "win_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecompileWindowFile(std::vector<std::uint8_t>(data, data + size));
  const CompileResult compiled =
      CompileWindowSource(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!compiled.errors.empty()) return 0;
  const DecompileResult text = DecompileWindowFile(compiled.file);
  const CompileResult again = CompileWindowSource(text.text);
  if (!text.error.empty() || !again.errors.empty() || again.file != compiled.file) {
    std::fprintf(stderr, "quintor fuzz: a compiled window script does not come back as it was\n");
    std::abort();
  }
  return 0;
}
