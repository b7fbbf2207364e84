#pragma once
// The stroked font file (.CHR): a descriptive prefix, the 16-byte font header at byte 128,
// then one 16-bit stroke offset and one width byte per character, then the strokes, two
// bytes each, up to the end of the file. This unit reads and checks such a file from its
// bytes; it trusts no count or offset the file gives.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::size_t kChrHeaderOffset = 128;
inline constexpr std::size_t kChrHeaderSize = 16;

// Where the fields sit inside the font header.
enum ChrHeaderField : std::size_t {
  kChrSignature = 0,
  kChrCharCount = 1,  // 16 bits
  kChrFirstChar = 4,
  kChrStrokeStart = 5,  // 16 bits, from the header's start; the reader does not use it
  kChrScanFlag = 7,
  kChrCapTop = 8,
  kChrBaseline = 9,
  kChrDescender = 10,
};

// A stroke's operation is (bit 7 of its first byte) * 2 + (bit 7 of its second byte).
enum class StrokeOp : std::uint8_t { End = 0b00, Skip = 0b01, Move = 0b10, Draw = 0b11 };

// One decoded stroke: offsets from the character's origin, y upwards from the baseline.
struct Stroke {
  StrokeOp op;
  std::int8_t dx;
  std::int8_t dy;
};

// Two stroke bytes; each carries a signed 7-bit offset in its low seven bits.
Stroke decodeStroke(std::uint8_t b1, std::uint8_t b2);

struct ChrImage {
  std::uint8_t signature = 0;
  std::uint16_t charCount = 0;
  std::uint8_t firstChar = 0;
  std::uint16_t strokeStart = 0;
  std::uint8_t scanFlag = 0;
  std::int8_t capTop = 0;
  std::int8_t baseline = 0;
  std::int8_t descender = 0;
  std::vector<std::uint16_t> offsets;  // into strokes, one per character
  std::vector<std::uint8_t> widths;
  std::vector<std::uint8_t> strokes;
};

enum class ChrError {
  None,
  NoHeader,             // shorter than the prefix and the header
  BadHeader,            // no characters, or characters past code 255
  TablesTruncated,      // the offset and width tables run past the end
  OffsetOutOfRange,     // a character's strokes start outside the stroke data
  StrokesUnterminated,  // a character's strokes run off the end without an end stroke
  TooLarge              // more stroke data than 16-bit offsets can reach
};

// The most stroke data a font may hold: what 16-bit offsets reach and room for the last
// character's strokes.
inline constexpr std::size_t kChrMaxStrokeBytes = 0x10000 + 256;

// Reads a whole font file; on failure out is left empty and the reason returned.
ChrError parseChr(std::span<const std::uint8_t> file, ChrImage& out);
const char* chrErrorText(ChrError error);

// The strokes of character index (0 = firstChar) up to, not including, the end stroke.
std::vector<Stroke> charStrokes(const ChrImage& font, std::size_t index);
