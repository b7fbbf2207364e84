#pragma once
// CP866, the PC's code page for Russian text. Source files are UTF-8; literals written
// "Текст"_cp are converted at compile time, and text leaving the PC is converted back to
// UTF-8 at run time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp866 {

// Unicode code point of every CP866 byte.
inline constexpr std::array<char32_t, 256> kToUnicode = [] {
  std::array<char32_t, 256> table{};
  // Control bytes show as the PC's glyphs on screen but travel as themselves.
  for (char32_t c = 0; c < 0x80; ++c) table[c] = c;
  for (char32_t c = 0; c < 0x30; ++c) table[0x80 + c] = 0x0410 + c;  // А..п
  constexpr char32_t box[48] = {0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
                                0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
                                0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
                                0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
                                0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
                                0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
  for (int i = 0; i < 48; ++i) table[0xB0 + i] = box[i];
  for (char32_t c = 0; c < 0x10; ++c) table[0xE0 + c] = 0x0440 + c;  // р..я
  constexpr char32_t tail[16] = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
                                 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
  for (int i = 0; i < 16; ++i) table[0xF0 + i] = tail[i];
  return table;
}();

// The CP866 byte of a code point, or -1 when the code page has none.
constexpr int fromUnicode(char32_t cp) {
  for (int b = 0; b < 256; ++b)
    if (kToUnicode[b] == cp) return b;
  return -1;
}

// Decodes the UTF-8 sequence at text[i] (one to four bytes) and moves i past it; false,
// with i unchanged, for a broken sequence.
constexpr bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (i + k >= text.size()) return false;
    const auto cont = static_cast<unsigned char>(text[i + k]);
    if ((cont & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (cont & 0x3F);
  }
  i += extra + 1;
  return true;
}

// A UTF-8 literal converted to CP866 during compilation; a character outside the code
// page or a broken UTF-8 sequence stops the compilation.
template <std::size_t N>
struct Literal {
  char bytes[N]{};
  std::size_t size = 0;

  consteval Literal(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    std::size_t i = 0;
    while (i < text.size()) {
      char32_t cp = 0;
      if (!decodeUtf8(text, i, cp)) throw "broken or unsupported UTF-8 sequence";
      const int b = fromUnicode(cp);
      if (b < 0) throw "character not in CP866";
      bytes[size++] = static_cast<char>(b);
    }
  }

  constexpr std::string_view view() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return view(); }
};

// UTF-8 text of CP866 bytes (for the host terminal, file names and tools).
std::string toUtf8(std::string_view text);

// CP866 bytes of UTF-8 text; false when a character is outside the code page (the
// position of the first such character goes to badOffset).
bool fromUtf8(std::string_view utf8, std::string& out, std::size_t* badOffset = nullptr);

// CP866 bytes of UTF-8 text with every character outside the code page, and every byte of
// a broken sequence, replaced by replacement (for host names that must be shown anyway).
std::string fromUtf8Lossy(std::string_view utf8, char replacement);

}  // namespace cp866

template <cp866::Literal L>
constexpr const auto& operator""_cp() {
  return L;
}
