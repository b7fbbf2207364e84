#pragma once
// The records of a frame file: a 30-byte header (version, view origin and scale, oblique
// projection angle and depth factor), then records, each a 16-bit code and its operands,
// in drawing order. This unit names the codes, reads and writes the header, the wireframe
// object body, the object head, the transform operands and the optional name block, and
// appends every record of the catalogue at the file's position.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum RecordCode : std::uint16_t {
  RecDelay = 0x816E,
  RecFont = 0x8170,
  RecTransitionWindow = 0x81D4,
  RecActiveWindow = 0x8238,
  RecObject3D = 0x829C,
  RecEraseQuad = 0x82D2,
  RecFillQuad = 0x82D3,
  RecBrushWidth = 0x82D4,
  RecSectors = 0x82D5,
  RecPictureRef = 0x82D6,
  RecSpeaker = 0x82D7,
  RecTransform3D = 0x82E2,
  RecFunctionWindow = 0x82EC,
  RecMusic = 0x82F0,
  RecPauseMode = 0x82F2,
  RecTextSize = 0x82F3,
  RecFillPattern = 0x82F4,
  RecLineStyle = 0x82F5,
  RecBackground = 0x82F6,
  RecColor = 0x82F7,
  RecRotateBlock = 0x82F8,
  RecDragBlock = 0x82F9,
  RecMoveBlock = 0x82FA,
  RecFloodFill = 0x82FB,
  // Not a record: ends the point list of RecDragBlock.
  PathEnd = 0x8291,
};

// RecChar is the range 0x7D01..0x7DFF: the character is the code - 32000.
inline constexpr std::uint16_t kRecCharBase = 32000;
inline constexpr bool isRecChar(std::uint16_t code) {
  return code > kRecCharBase && code <= kRecCharBase + 255;
}

inline constexpr std::int32_t kHeaderSize = 30;
inline constexpr std::int16_t kFormatVersion = 3;

// The catalogue's name of a record code ("RecColor", "RecChar"); "" for a word that is not one.
std::string_view recordName(std::uint16_t code);
// Drawing records are counted by the player and by undo.
bool isCountedRecord(std::uint16_t code);

struct Point3D {
  std::int16_t x = 0, y = 0, z = 0;
};

// The head shared by active windows, speaker, function window and music objects.
struct ObjectHead {
  double placedScale = 1.0;   // the view scale when the object was placed
  std::int16_t x = 0, y = 0;  // world position of the icon's top-left corner
  std::int16_t extent = 0;    // side of the square hot area in pixels at placedScale
};

struct Transform3D {
  std::int16_t objectNumber = 0;  // 1-based in the player's object index
  std::int16_t dx = 0, dy = 0, dz = 0;
  double rotX = 0, rotY = 0, rotZ = 0;  // radians
  double scaleX = 1, scaleY = 1, scaleZ = 1;
  std::int16_t cx = 0, cy = 0, cz = 0;
  std::int16_t steps = 0;
};

// --- header ---
// The fields of the header after its version word: the view's origin and scale, the
// oblique projection's angle (degrees) and depth factor.
struct FrameHeader {
  std::int16_t originX = 0, originY = 0;
  double scale = 1.0;
  std::int16_t projAngle = 30;
  double projDepthFactor = 0.3;
};
// Writes the header at 0 (version 3, ten zero reserved bytes), then moves to the end.
void writeFrameHeader(const FrameHeader& header);
// Reads the header at 0, passing over the version; leaves the position at 30 (at the end
// of a shorter file, the fields it cuts short keeping the bytes not delivered).
void readFrameHeader(FrameHeader& header);

// --- pieces ---
void readObjectHead(ObjectHead& head);
void writeObjectHead(const ObjectHead& head);
void readTransform3D(Transform3D& t);

// Writes RecObject3D: the code, n (at most 400), the first B(n) bytes of the edge bitmap and
// n points.
void writeObject3D(const Point3D* points, std::int16_t n);
// Reads the body after the code: n, B(n) bitmap bytes (the whole bitmap cleared first) and
// n points. A count outside 0..400 does not fit the buffers: its bytes are passed over and
// n becomes 0, with the bitmap cleared.
void readObject3D(Point3D* points, std::int16_t& n);

// The optional block after a function window's head, as far as it was read.
struct NameBlockSummary {
  bool present = false;
  std::int16_t nameCount = 0, entryCount = 0;
  std::vector<std::string> names;
};
// Passes over the block when the next bytes start with the tag "MorvelID"; otherwise
// returns to where it started. Negative counts are taken as 0.
NameBlockSummary skipNameBlock();

// --- record writers, at the file's position ---
void writeRecChar(std::uint8_t ch, std::int16_t x, std::int16_t y);
void writeRecDelay(std::int16_t ms);
void writeRecFont(std::string_view fileName);
void writeRecTransitionWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              std::string_view targetFrame);
void writeRecActiveWindow(const ObjectHead& head, const std::int16_t (&values)[4],
                          std::string_view command);
void writeRecEraseQuad(const std::int16_t (&xy)[8]);
void writeRecFillQuad(const std::int16_t (&xy)[8]);
void writeRecBrushWidth(std::int16_t width);
void writeRecSectors(std::int16_t sectors);
void writeRecPictureRef(std::int16_t x, std::int16_t y, std::string_view fileName);
void writeRecSpeaker(const ObjectHead& head, std::string_view fileName);
void writeRecTransform3D(const Transform3D& t);
// The head only; a name block may follow (writeNameBlock).
void writeRecFunctionWindow(const ObjectHead& head);
// The tag, the counts, 16 zero bytes, the names and entryCount zero entries of 12 bytes.
void writeNameBlock(std::span<const std::string> names, std::int16_t entryCount);
void writeRecMusic(const ObjectHead& head, std::string_view fileName);
void writeRecPauseMode(std::int16_t value);
void writeRecTextSize(double height);
void writeRecFillPattern(std::int16_t index);
void writeRecLineStyle(std::int16_t index, std::int16_t thickness);
void writeRecBackground(std::int16_t colour);
void writeRecColor(std::int16_t colour);
void writeRecRotateBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::int16_t cx, std::int16_t cy, double angle);
// Mode, corners, the path as x, y pairs, then PathEnd.
void writeRecDragBlock(std::int16_t mode, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::span<const std::int16_t> pathXY);
void writeRecMoveBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::int16_t x3, std::int16_t y3);
void writeRecFloodFill(std::int16_t x, std::int16_t y, std::int16_t border);
