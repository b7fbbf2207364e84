#pragma once
// Window-script source text and its compiled form. The source is UTF-8, one item per
// line; compiling converts each line to CP866 and checks what the interpreter would
// silently skip or misread (an unclosed block, an unknown keyword, a value that does not
// convert, a last line that is never read). Decompiling gives the lines back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CompileResult {
  std::vector<std::uint8_t> file;
  std::vector<std::string> errors;  // "line N: reason", in line order; empty on success
};
CompileResult CompileWindowSource(std::string_view utf8Source);

struct DecompileResult {
  std::string text;   // UTF-8, every item followed by a line end
  std::string error;  // empty on success
};
DecompileResult DecompileWindowFile(const std::vector<std::uint8_t>& file);
