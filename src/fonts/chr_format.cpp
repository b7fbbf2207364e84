/*
 * Turns the bytes of a font file into a checked ChrImage, and stroke bytes into operations with
 * signed offsets. parseChr has Check fill a local image, testing each length before the header or
 * tables behind it are read, and hands the image over only when all checks passed. charStrokes
 * later walks a character with the same decodeStroke that found its end stroke during the check.
 */
#include "fonts/chr_format.h"

#include <utility>

namespace {

// Bit 6 is the sign: 0x05 gives 5 and 0x7F gives 127 - 128 = -1, so the range is -64 to 63.
std::int8_t Signed7(std::uint8_t b) {
  const int v = b & 0x7F;
  return static_cast<std::int8_t>((v & 0x40) != 0 ? v - 0x80 : v);
}

// Low byte first; the caller must have made sure that at + 1 is inside the bytes.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// True when the strokes from offset reach an end stroke inside the data.
bool Terminated(const std::vector<std::uint8_t>& strokes, std::size_t offset) {
  // Testing at + 1 keeps an odd last byte from being read as half a stroke.
  for (std::size_t at = offset; at + 1 < strokes.size(); at += 2) {
    if (decodeStroke(strokes[at], strokes[at + 1]).op == StrokeOp::End) return true;
  }
  return false;
}

ChrError Check(std::span<const std::uint8_t> file, ChrImage& font) {
  if (file.size() < kChrHeaderOffset + kChrHeaderSize) return ChrError::NoHeader;
  const auto header = file.subspan(kChrHeaderOffset, kChrHeaderSize);
  font.signature = header[kChrSignature];
  font.charCount = Word(header, kChrCharCount);
  font.firstChar = header[kChrFirstChar];
  font.strokeStart = Word(header, kChrStrokeStart);
  font.scanFlag = header[kChrScanFlag];
  font.capTop = static_cast<std::int8_t>(header[kChrCapTop]);
  font.baseline = static_cast<std::int8_t>(header[kChrBaseline]);
  font.descender = static_cast<std::int8_t>(header[kChrDescender]);
  // First character 32 with 224 characters still passes, as the last code is then 255.
  if (font.charCount == 0 || font.firstChar + font.charCount > 256) return ChrError::BadHeader;

  const std::size_t tables = kChrHeaderOffset + kChrHeaderSize;
  // Two offset bytes and one width byte per character: 100 characters put the strokes at 144 + 300
  // = 444.
  const std::size_t strokesAt = tables + 3u * font.charCount;
  if (file.size() < strokesAt) return ChrError::TablesTruncated;
  for (std::size_t i = 0; i < font.charCount; ++i)
    font.offsets.push_back(Word(file, tables + 2 * i));
  const auto widths = file.subspan(tables + 2u * font.charCount, font.charCount);
  font.widths.assign(widths.begin(), widths.end());
  // The subtraction cannot wrap, because the tables were found to fit just above.
  if (file.size() - strokesAt > kChrMaxStrokeBytes) return ChrError::TooLarge;
  font.strokes.assign(file.begin() + static_cast<std::ptrdiff_t>(strokesAt), file.end());

  for (std::uint16_t offset : font.offsets) {
    // With no stroke data at all, even offset 0 fails here.
    if (offset >= font.strokes.size()) return ChrError::OffsetOutOfRange;
    if (!Terminated(font.strokes, offset)) return ChrError::StrokesUnterminated;
  }
  return ChrError::None;
}

}  // namespace

Stroke decodeStroke(std::uint8_t b1, std::uint8_t b2) {
  // The bytes 0x85 and 0x03 have top bits 1 and 0, which makes 0b10, a Move by (5, 3).
  const auto op = static_cast<StrokeOp>(((b1 >> 7) << 1) | (b2 >> 7));
  return {op, Signed7(b1), Signed7(b2)};
}

ChrError parseChr(std::span<const std::uint8_t> file, ChrImage& out) {
  ChrImage font;
  const ChrError error = Check(file, font);
  // A failed check can leave font half filled, so out gets an empty image instead.
  out = error == ChrError::None ? std::move(font) : ChrImage{};
  return error;
}

const char* chrErrorText(ChrError error) {
  switch (error) {
    case ChrError::None:
      return "no error";
    case ChrError::NoHeader:
      return "file too short for the font header";
    case ChrError::BadHeader:
      return "bad character count or first character";
    case ChrError::TablesTruncated:
      return "offset and width tables cut short";
    case ChrError::OffsetOutOfRange:
      return "stroke offset outside the stroke data";
    case ChrError::StrokesUnterminated:
      return "strokes without an end stroke";
    case ChrError::TooLarge:
      return "more stroke data than 16-bit offsets reach";
  }
  return "unknown error";
}

std::vector<Stroke> charStrokes(const ChrImage& font, std::size_t index) {
  std::vector<Stroke> strokes;
  // An index past the table gives an empty list, the same as a character whose first stroke is the
  // end stroke.
  if (index >= font.offsets.size()) return strokes;
  for (std::size_t at = font.offsets[index]; at + 1 < font.strokes.size(); at += 2) {
    const Stroke stroke = decodeStroke(font.strokes[at], font.strokes[at + 1]);
    if (stroke.op == StrokeOp::End) break;
    strokes.push_back(stroke);
  }
  return strokes;
}
