// Turns a PSF1 console font (256 glyphs) into a C++ source file holding its bitmaps, so
// the PC's fonts are generated at build time rather than committed.
//
// usage: quintor-fontgen FONT.psf SYMBOL HEIGHT OUT.cpp

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FONT.psf SYMBOL HEIGHT OUT.cpp\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  const int height = std::stoi(argv[3]);
  // PSF1: magic 36h 04h, mode byte, bytes per glyph; then the glyphs.
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    std::fprintf(stderr, "%s: not a PSF1 font\n", argv[1]);
    return 1;
  }
  if (data[3] != height || data.size() < 4 + 256u * height) {
    std::fprintf(stderr, "%s: expected 256 glyphs of %d rows, found %d rows per glyph\n", argv[1],
                 height, data[3]);
    return 1;
  }
  std::ofstream out(argv[4]);
  out << "// Generated from " << argv[1] << "; do not edit.\n#include <cstdint>\n\n"
      << "extern const std::uint8_t " << argv[2] << "[256][" << height << "];\n"
      << "const std::uint8_t " << argv[2] << "[256][" << height << "] = {\n";
  for (int glyph = 0; glyph < 256; ++glyph) {
    out << "    {";
    for (int row = 0; row < height; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", data[4 + glyph * height + row]);
      out << hex << (row + 1 < height ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n";
  return out ? 0 : 1;
}
