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
    for (int b = 0; b < 128; ++b)
      entries[b] = {kToUnicode[128 + b], static_cast<unsigned char>(128 + b)};
  }
  int find(char32_t cp) const {
    for (const auto& [code, byte] : entries)
      if (code == cp) return byte;
    return -1;
  }
};

// The CP866 byte of the UTF-8 character at utf8[i], moving i past it; -1 when the code page
// lacks the character (i moved) or the sequence is broken (i unchanged).
int nextByte(std::string_view utf8, std::size_t& i) {
  static const Reverse reverse;
  char32_t cp = 0;
  if (!decodeUtf8(utf8, i, cp)) return -1;
  return cp < 0x80 ? static_cast<int>(cp) : reverse.find(cp);
}

}  // namespace

std::string toUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) appendUtf8(out, kToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

bool fromUtf8(std::string_view utf8, std::string& out, std::size_t* badOffset) {
  out.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    const int b = nextByte(utf8, i);
    if (b < 0) {
      if (badOffset) *badOffset = at;
      return false;
    }
    out += static_cast<char>(b);
  }
  return true;
}

std::string fromUtf8Lossy(std::string_view utf8, char replacement) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    const int b = nextByte(utf8, i);
    out += b < 0 ? replacement : static_cast<char>(b);
    if (i == at) ++i;  // a broken sequence: its first byte is replaced
  }
  return out;
}

}  // namespace cp866
