/*
 * Builds the whole font image in memory. The part before the strokes has a size fixed by the glyph
 * count, so it is allocated first and filled in place, while the strokes gather in a vector of
 * their own, whose running size gives each character's offset, and are appended last. Errors found
 * while walking the glyphs leave bytes partly filled, so use it only after a true result.
 */
#include "chr_writer.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kSignature = '+';
constexpr std::uint8_t kEndOfText = 0x1A;  // ends the prefix when it is typed on DOS

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t Low7(std::int8_t v) {
  return static_cast<std::uint8_t>(v) & 0x7F;
}

}  // namespace

void encodeStroke(const Stroke& stroke, std::uint8_t& b1, std::uint8_t& b2) {
  const auto op = static_cast<std::uint8_t>(stroke.op);
  // The two bits of op become the top bits of the two bytes, high bit first: op 2 with dx -3 and
  // dy 5 gives 0xFD, 0x05.
  b1 = static_cast<std::uint8_t>(((op >> 1) << 7) | Low7(stroke.dx));
  b2 = static_cast<std::uint8_t>(((op & 1) << 7) | Low7(stroke.dy));
}

bool writeChr(const ChrFont& font, std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::size_t count = font.glyphs.size();
  if (count == 0 || font.firstChar + count > 256) {
    error = "a font holds 1 to 256 characters from its first character on";
    return false;
  }
  // Two bytes stay free for the end mark and a zero after it.
  if (font.description.size() > kChrHeaderOffset - 2) {
    error = "description longer than " + std::to_string(kChrHeaderOffset - 2) + " characters";
    return false;
  }
  const std::size_t tables = kChrHeaderOffset + kChrHeaderSize;
  bytes.assign(tables + 3 * count, 0);
  std::copy(font.description.begin(), font.description.end(), bytes.begin());
  bytes[font.description.size()] = kEndOfText;

  std::uint8_t* header = bytes.data() + kChrHeaderOffset;
  header[kChrSignature] = kSignature;
  PutWord(bytes, kChrHeaderOffset + kChrCharCount, static_cast<std::uint16_t>(count));
  header[kChrFirstChar] = font.firstChar;
  // Counted from the header, not from the file's start: 224 glyphs give 16 + 672 = 688, byte 816
  // of the file.
  PutWord(bytes, kChrHeaderOffset + kChrStrokeStart,
          static_cast<std::uint16_t>(kChrHeaderSize + 3 * count));
  header[kChrCapTop] = static_cast<std::uint8_t>(font.capTop);
  header[kChrDescender] = static_cast<std::uint8_t>(font.descender);

  std::vector<std::uint8_t> strokes;
  for (std::size_t i = 0; i < count; ++i) {
    // The offset stored next has 16 bits; a larger one would wrap and point into another
    // character's strokes.
    if (strokes.size() > 0xFFFF) {
      error = "stroke data exceeds 64 KiB";
      return false;
    }
    PutWord(bytes, tables + 2 * i, static_cast<std::uint16_t>(strokes.size()));
    bytes[tables + 2 * count + i] = font.glyphs[i].width;
    std::vector<Stroke> all = font.glyphs[i].strokes;
    all.push_back({StrokeOp::End, 0, 0});
    for (const Stroke& s : all) {
      // Low7 drops the upper bit silently, so 64 would be stored exactly like -64.
      if (s.dx < -64 || s.dx > 63 || s.dy < -64 || s.dy > 63) {
        error = "character " + std::to_string(font.firstChar + i) + ": offset (" +
                std::to_string(s.dx) + ", " + std::to_string(s.dy) + ") outside -64..63";
        return false;
      }
      std::uint8_t b1 = 0, b2 = 0;
      encodeStroke(s, b1, b2);
      strokes.push_back(b1);
      strokes.push_back(b2);
    }
  }
  bytes.insert(bytes.end(), strokes.begin(), strokes.end());
  return true;
}
