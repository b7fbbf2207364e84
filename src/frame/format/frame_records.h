#pragma once
// The records of a frame file: a 30-byte header (version, view origin and scale, oblique
// projection angle and depth factor), then records, each a 16-bit code and its operands,
// in drawing order. The record catalogue names every code and lists its operands, each a
// kind and a name; the record writers here, the player and the frame tool's dump write
// and read operands through that list, and the compiler holds their values to it. The
// header, the object head and the bodies of variable size (wireframe points, the name
// block, a drag path) have their readers and writers here too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/format/frame_file.h"
#include "types/pstr.h"

enum RecordCode : std::uint16_t {
  RecChar = 0x7D01,  // the first code of its range, see isRecChar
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

// --- the record catalogue ---

// The kinds of operand a record's code is followed by.
enum class Operand : std::uint8_t {
  Word,         // int16
  Real,         // real48
  ShortString,  // a length byte and that many CP866 characters
  NameField,    // 81 bytes: a length byte (at most 80) and 80 character places
  ObjectHead,   // 14 bytes: placedScale real48, x, y, extent int16, a reserved int16
  // The bodies, whose size the file says; each ends its record.
  Wireframe,  // n int16 (0..400), B(n) edge bitmap bytes, n points of x, y, z int16
  NameBlock,  // only when the next bytes are the tag "MorvelID", see skipNameBlock
  Path,       // x, y int16 pairs, then the word PathEnd
};

inline constexpr bool isBody(Operand kind) {
  return kind == Operand::Wireframe || kind == Operand::NameBlock || kind == Operand::Path;
}

struct OperandField {
  Operand kind = Operand::Word;
  std::string_view name;
};

// A record's operands in file order (RecTransform3D has the most, 14).
struct OperandList {
  std::array<OperandField, 14> fields{};
  std::size_t count = 0;

  constexpr OperandList(std::initializer_list<OperandField> list) {
    for (const OperandField& field : list) fields[count++] = field;
  }
  constexpr const OperandField& operator[](std::size_t i) const { return fields[i]; }
  constexpr const OperandField* begin() const { return fields.data(); }
  constexpr const OperandField* end() const { return fields.data() + count; }
  // The operands before the body, if the record has one.
  constexpr std::size_t leadingCount() const {
    std::size_t n = 0;
    while (n < count && !isBody(fields[n].kind)) ++n;
    return n;
  }
  // The operands every record of the code has: all but an optional name block.
  constexpr std::size_t requiredCount() const {
    return count > 0 && fields[count - 1].kind == Operand::NameBlock ? count - 1 : count;
  }
};

struct RecordEntry {
  std::uint16_t code;  // RecChar stands for its whole range
  std::string_view name;
  bool counted;  // a drawing record: the player and undo count it
  OperandList operands;
};

namespace record_catalogue {
using enum Operand;
inline constexpr RecordEntry kRecords[] = {
    {RecChar, "RecChar", true, {{Word, "x"}, {Word, "y"}}},
    {RecDelay, "RecDelay", false, {{Word, "ms"}}},
    {RecFont, "RecFont", false, {{ShortString, "file"}}},
    {RecTransitionWindow,
     "RecTransitionWindow",
     true,
     {{Word, "x1"}, {Word, "y1"}, {Word, "x2"}, {Word, "y2"}, {NameField, "target"}}},
    {RecActiveWindow,
     "RecActiveWindow",
     true,
     {{ObjectHead, "icon"},
      {Word, "value"},
      {Word, "value"},
      {Word, "value"},
      {Word, "value"},
      {NameField, "command"}}},
    {RecObject3D, "RecObject3D", true, {{Wireframe, "points"}}},
    {RecEraseQuad,
     "RecEraseQuad",
     true,
     {{Word, "x1"},
      {Word, "y1"},
      {Word, "x2"},
      {Word, "y2"},
      {Word, "x3"},
      {Word, "y3"},
      {Word, "x4"},
      {Word, "y4"}}},
    {RecFillQuad,
     "RecFillQuad",
     true,
     {{Word, "x1"},
      {Word, "y1"},
      {Word, "x2"},
      {Word, "y2"},
      {Word, "x3"},
      {Word, "y3"},
      {Word, "x4"},
      {Word, "y4"}}},
    {RecBrushWidth, "RecBrushWidth", false, {{Word, "width"}}},
    {RecSectors, "RecSectors", false, {{Word, "sectors"}}},
    {RecPictureRef, "RecPictureRef", true, {{Word, "x"}, {Word, "y"}, {ShortString, "file"}}},
    {RecSpeaker, "RecSpeaker", true, {{ObjectHead, "icon"}, {NameField, "file"}}},
    {RecTransform3D,
     "RecTransform3D",
     true,
     {{Word, "object"},
      {Word, "dx"},
      {Word, "dy"},
      {Word, "dz"},
      {Real, "rotX"},
      {Real, "rotY"},
      {Real, "rotZ"},
      {Real, "scaleX"},
      {Real, "scaleY"},
      {Real, "scaleZ"},
      {Word, "cx"},
      {Word, "cy"},
      {Word, "cz"},
      {Word, "steps"}}},
    {RecFunctionWindow, "RecFunctionWindow", true, {{ObjectHead, "icon"}, {NameBlock, "names"}}},
    {RecMusic, "RecMusic", true, {{ObjectHead, "icon"}, {NameField, "file"}}},
    {RecPauseMode, "RecPauseMode", false, {{Word, "pause"}}},  // 1 pauses, all else not
    {RecTextSize, "RecTextSize", false, {{Real, "height"}}},   // world units
    {RecFillPattern, "RecFillPattern", false, {{Word, "pattern"}}},
    {RecLineStyle, "RecLineStyle", false, {{Word, "style"}, {Word, "thickness"}}},
    {RecBackground, "RecBackground", false, {{Word, "colour"}}},
    {RecColor, "RecColor", false, {{Word, "colour"}}},
    {RecRotateBlock,
     "RecRotateBlock",
     true,
     {{Word, "x1"},
      {Word, "y1"},
      {Word, "x2"},
      {Word, "y2"},
      {Word, "cx"},
      {Word, "cy"},
      {Real, "degrees"}}},
    {RecDragBlock,
     "RecDragBlock",
     true,
     {{Word, "mode"}, {Word, "x1"}, {Word, "y1"}, {Word, "x2"}, {Word, "y2"}, {Path, "path"}}},
    {RecMoveBlock,
     "RecMoveBlock",
     true,
     {{Word, "x1"}, {Word, "y1"}, {Word, "x2"}, {Word, "y2"}, {Word, "x3"}, {Word, "y3"}}},
    {RecFloodFill, "RecFloodFill", true, {{Word, "x"}, {Word, "y"}, {Word, "border"}}},
};
}  // namespace record_catalogue

inline constexpr std::span<const RecordEntry> kRecordCatalogue{record_catalogue::kRecords};

// The index of the catalogue's entry of a record code; the catalogue's size for a word that
// is not one. (An index, not a pointer, for the compiler: with the sanitizers, gcc takes no
// pointer comparison for a constant.)
constexpr std::size_t catalogueIndex(std::uint16_t code) {
  if (isRecChar(code)) code = RecChar;
  std::size_t i = 0;
  while (i < kRecordCatalogue.size() && kRecordCatalogue[i].code != code) ++i;
  return i;
}

// The catalogue's entry of a record code, nullptr for a word that is not one.
inline const RecordEntry* recordEntry(std::uint16_t code) {
  const std::size_t i = catalogueIndex(code);
  return i < kRecordCatalogue.size() ? &kRecordCatalogue[i] : nullptr;
}

// The operands of a record code, for the compiler.
template <std::uint16_t code>
constexpr const OperandList& operandsOf() {
  static_assert(catalogueIndex(code) < kRecordCatalogue.size(), "a code of the catalogue");
  return kRecordCatalogue[catalogueIndex(code)].operands;
}

// The catalogue's name of a record code ("RecColor", "RecChar"); "" for a word that is not one.
std::string_view recordName(std::uint16_t code);
// Drawing records are counted by the player and by undo.
bool isCountedRecord(std::uint16_t code);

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

// --- operands of each kind ---
void readObjectHead(ObjectHead& head);
void writeObjectHead(const ObjectHead& head);

// The point count n, the first B(n) bytes of the edge bitmap and the n points, of at most
// the first 400 points (the edge bitmap has no more).
void writeWireframe(std::span<const Point3D> points);
// Writes RecObject3D: the code and the body of the first n points (n at most 400).
void writeObject3D(const Point3D* points, std::int16_t n);
// Reads the body after the code: n, B(n) bitmap bytes (the whole bitmap cleared first) and
// n points. A count outside 0..400 does not fit the buffers: its bytes are passed over and
// n becomes 0, with the bitmap cleared.
void readObject3D(Point3D* points, std::int16_t& n);
// Writes the n points over those of the wireframe body at bodyPosition (the position of
// its count), which keeps its count and edge bitmap.
void rewriteObject3DPoints(std::int32_t bodyPosition, const Point3D* points, std::int16_t n);

// The optional block after a function window's head, as far as it was read.
struct NameBlockSummary {
  bool present = false;
  std::int16_t nameCount = 0, entryCount = 0;
  std::vector<std::string> names;
};
// Passes over the block when the next bytes start with the tag "MorvelID"; otherwise
// returns to where it started. Negative counts are taken as 0.
NameBlockSummary skipNameBlock();
// The tag, the counts, 16 zero bytes, the names and entryCount zero entries of 12 bytes.
void writeNameBlock(std::span<const std::string> names, std::int16_t entryCount);

// The path's x, y pairs, then PathEnd.
void writePath(std::span<const std::int16_t> pathXY);
// Reads the next point of a drag path; false, with only x read, when x is PathEnd.
bool readPathPoint(std::int16_t& x, std::int16_t& y);
// Reads and drops words up to and including PathEnd (or the end of the file).
void skipPath();

// How the operands of each kind of the catalogue are written and read: the C++ type of a
// value to write and of a variable to read into. Bodies are read by their own readers.
template <Operand kind>
struct OperandIo;
template <>
struct OperandIo<Operand::Word> {
  static void write(std::int16_t value) { writeInt16(value); }
  template <typename T>
  static void write(T) = delete;  // a word is an int16 and nothing else
  static void read(std::int16_t& value) { readInt16(value); }
};
template <>
struct OperandIo<Operand::Real> {
  static void write(double value) { writeReal48(value); }
  template <typename T>
  static void write(T) = delete;  // a real is a double and nothing else
  static void read(double& value) { readReal48(value); }
};
// The readers of texts give the number of characters delivered.
template <>
struct OperandIo<Operand::ShortString> {
  static void write(std::string_view text) { writeShortString(text); }
  static std::uint8_t read(PStr<255>& text) { return readShortString(text); }
};
template <>
struct OperandIo<Operand::NameField> {
  static void write(std::string_view text) { writeNameField(text); }
  static std::uint8_t read(PStr<80>& text) { return readNameField(text); }
};
template <>
struct OperandIo<Operand::ObjectHead> {
  static void write(const ObjectHead& head) { writeObjectHead(head); }
  static void read(ObjectHead& head) { readObjectHead(head); }
};
template <>
struct OperandIo<Operand::Wireframe> {
  static void write(std::span<const Point3D> points) { writeWireframe(points); }
};
template <>
struct OperandIo<Operand::Path> {
  static void write(std::span<const std::int16_t> pathXY) { writePath(pathXY); }
};

namespace record_catalogue {
template <std::uint16_t code, std::size_t... i, typename... Values>
void writeEach(std::index_sequence<i...>, const Values&... values) {
  (OperandIo<operandsOf<code>()[i].kind>::write(values), ...);
}
template <std::uint16_t code, std::size_t... i, typename... Variables>
void readEach(std::index_sequence<i...>, Variables&... variables) {
  (OperandIo<operandsOf<code>()[i].kind>::read(variables), ...);
}
}  // namespace record_catalogue

// Writes the operands the catalogue entry of code lists, one value each, in order (a name
// block, which not every record has, is written after them with writeNameBlock).
template <std::uint16_t code, typename... Values>
void writeOperands(const Values&... values) {
  static_assert(sizeof...(Values) == operandsOf<code>().requiredCount(),
                "one value for each operand of the record");
  record_catalogue::writeEach<code>(std::index_sequence_for<Values...>{}, values...);
}

// The code, then its operands.
template <std::uint16_t code, typename... Values>
void writeRecord(const Values&... values) {
  writeInt16(static_cast<std::int16_t>(code));
  writeOperands<code>(values...);
}

// Reads the operands of a record whose code has been read, up to its body, into the
// variables given, one for each operand in order. A value the file cuts short keeps the
// bytes of the variable not delivered.
template <std::uint16_t code, typename... Variables>
void readOperands(Variables&... variables) {
  static_assert(sizeof...(Variables) == operandsOf<code>().leadingCount(),
                "one variable for each operand of the record before its body");
  record_catalogue::readEach<code>(std::index_sequence_for<Variables...>{}, variables...);
}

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
void readTransform3D(Transform3D& t);
// The head only; a name block may follow (writeNameBlock).
void writeRecFunctionWindow(const ObjectHead& head);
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
