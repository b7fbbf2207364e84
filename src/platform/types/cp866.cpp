#include "types/cp866.h"

namespace cp866 {

namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reverse table for the upper half, built once.
struct Reverse {
  std::array<std::pair<char32_t, unsigned char>, 128> entries{};
  Reverse() {
    for (int b = 0; b < 128; ++b) entries[b] = {kToUnicode[128 + b], static_cast<unsigned char>(128 + b)};
  }
  int find(char32_t cp) const {
    for (const auto& [code, byte] : entries)
      if (code == cp) return byte;
    return -1;
  }
};

}  // namespace

std::string toUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) appendUtf8(out, kToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

bool fromUtf8(std::string_view utf8, std::string& out, std::size_t* badOffset) {
  static const Reverse reverse;
  out.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    char32_t cp = 0;
    const int b = !decodeUtf8(utf8, i, cp) ? -1 : cp < 0x80 ? static_cast<int>(cp) : reverse.find(cp);
    if (b < 0) {
      if (badOffset) *badOffset = at;
      return false;
    }
    out += static_cast<char>(b);
  }
  return true;
}

}  // namespace cp866
