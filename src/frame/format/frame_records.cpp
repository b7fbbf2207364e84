/*
 * Turns drawing data into the bytes of the open frame file and back, working at the file's shared
 * position, so calls must follow file order. The header calls and rewriteObject3DPoints seek for
 * themselves. Most record writers only hand their arguments to writeRecord, where the catalogue
 * picks the routine for each operand and checks the number of values at compile time. Edges of a
 * wireframe are not passed as arguments: they travel through the global edgeBitmap, which must
 * belong to the object being written and is replaced by each readObject3D.
 */
#include "frame/format/frame_records.h"

#include <algorithm>
#include <array>

#include "frame/format/edge_bitmap.h"

namespace {

constexpr std::string_view kNameBlockTag = "MorvelID";

// Codes above 0x7FFF become negative int16 values with the same 16 bits: PathEnd, 0x8291, is
// written as -32111.
void writeCode(std::uint16_t code) {
  writeInt16(static_cast<std::int16_t>(code));
}

}  // namespace

std::string_view recordName(std::uint16_t code) {
  const RecordEntry* entry = recordEntry(code);
  return entry ? entry->name : std::string_view{};
}

bool isCountedRecord(std::uint16_t code) {
  const RecordEntry* entry = recordEntry(code);
  return entry && entry->counted;
}

// --- header ---

void writeFrameHeader(const FrameHeader& header) {
  seekFrame(0);
  writeInt16(kFormatVersion);
  writeInt16(header.originX);
  writeInt16(header.originY);
  writeReal48(header.scale);
  writeInt16(header.projAngle);
  writeReal48(header.projDepthFactor);
  // The fields so far take 2+2+2+6+2+6 = 20 bytes; these ten bring the header to kHeaderSize.
  const std::array<std::uint8_t, 10> reserved{};
  writeFrame(reserved.data(), reserved.size());
  // A header rewritten in an existing file leaves its records alone, and the next record is
  // appended instead of overwriting the first one.
  seekFrame(frameSize());
}

void readFrameHeader(FrameHeader& header) {
  seekFrame(0);
  std::int16_t version = 0;
  readInt16(version);
  readInt16(header.originX);
  readInt16(header.originY);
  readReal48(header.scale);
  readInt16(header.projAngle);
  readReal48(header.projDepthFactor);
  std::array<std::uint8_t, 10> reserved{};
  readFrame(reserved.data(), reserved.size());
}

// --- pieces ---

void readObjectHead(ObjectHead& head) {
  readReal48(head.placedScale);
  readInt16(head.x);
  readInt16(head.y);
  readInt16(head.extent);
  // Read only to complete the 14 bytes of the head, so that the next operand starts in the right
  // place.
  std::int16_t reserved = 0;
  readInt16(reserved);
}

void writeObjectHead(const ObjectHead& head) {
  writeReal48(head.placedScale);
  writeInt16(head.x);
  writeInt16(head.y);
  writeInt16(head.extent);
  writeInt16(0);
}

void writeWireframe(std::span<const Point3D> points) {
  // Cut before n is taken, so that the count, the bitmap size and the number of points written
  // agree.
  points = points.first(std::min<std::size_t>(points.size(), kMaxPoints));
  const auto n = static_cast<std::int16_t>(points.size());
  writeInt16(n);
  writeFrame(edgeBitmap.edgeBits.data(), static_cast<std::uint32_t>(edgeBitmapSize(n)));
  for (const Point3D& p : points) {
    writeInt16(p.x);
    writeInt16(p.y);
    writeInt16(p.z);
  }
}

void writeObject3D(const Point3D* points, std::int16_t n) {
  // A negative n would become a huge span length in the cast below; here it becomes 0, and 450
  // becomes 400.
  n = std::clamp<std::int16_t>(n, 0, kMaxPoints);
  writeRecord<RecObject3D>(std::span<const Point3D>(points, static_cast<std::size_t>(n)));
}

void readObject3D(Point3D* points, std::int16_t& n) {
  readInt16(n);
  clearEdges();
  if (n < 0 || n > kMaxPoints) {
    // Each point is three words, so a count of 500 passes over its bitmap and 3000 bytes of
    // points, leaving the position at the next record code. A negative count adds no point bytes.
    skipFrameBytes(edgeBitmapSize(n) + 6 * std::max<std::int32_t>(n, 0));
    n = 0;
    return;
  }
  readFrame(edgeBitmap.edgeBits.data(), static_cast<std::uint32_t>(edgeBitmapSize(n)));
  for (int i = 0; i < n; ++i) {
    readInt16(points[i].x);
    readInt16(points[i].y);
    readInt16(points[i].z);
  }
}

void rewriteObject3DPoints(std::int32_t bodyPosition, const Point3D* points, std::int16_t n) {
  // The points start after the count word and the bitmap, so n must equal the count stored there;
  // another n gives another bitmap size and a wrong offset. The position is left after the last
  // point, not at the end of the file.
  seekFrame(bodyPosition + 2 + edgeBitmapSize(n));
  for (int i = 0; i < n; ++i) {
    writeInt16(points[i].x);
    writeInt16(points[i].y);
    writeInt16(points[i].z);
  }
}

NameBlockSummary skipNameBlock() {
  NameBlockSummary block;
  const std::int32_t start = framePos();
  PStr<255> tag;
  tag.len = 0;
  readFrame(&tag.len, 1);
  // Without a block, this byte belongs to the next record: RecColor, 0x82F7, would give a length
  // of 247. A length beyond the bytes left cannot be the tag's, so it becomes 0 and the comparison
  // fails.
  if (tag.len <= frameSize() - framePos()) {
    readFrame(tag.chars, tag.len);
  } else {
    tag.len = 0;
  }
  if (tag.view() != kNameBlockTag) {
    seekFrame(start);
    return block;
  }
  block.present = true;
  readInt16(block.nameCount);
  readInt16(block.entryCount);
  // These four skips cover the 16 bytes that writeNameBlock fills with zeros.
  skipFrameBytes(2);
  skipFrameBytes(2);
  skipFrameBytes(6);
  skipFrameBytes(6);
  // The end test stops a count larger than the names present from adding empty names.
  for (int i = 0; i < block.nameCount && !frameEof(); ++i) {
    PStr<255> name;
    name.len = 0;
    const std::uint8_t delivered = readShortString(name);
    // A last name with length 10 but only 4 characters left in the file is kept as those 4.
    block.names.emplace_back(name.view().substr(0, delivered));
  }
  skipFrameBytes(12 * std::max<std::int32_t>(block.entryCount, 0));
  return block;
}

void writeNameBlock(std::span<const std::string> names, std::int16_t entryCount) {
  writeShortString(kNameBlockTag);
  writeInt16(static_cast<std::int16_t>(names.size()));
  writeInt16(entryCount);
  const std::array<std::uint8_t, 16> skipped{};
  writeFrame(skipped.data(), skipped.size());
  for (const std::string& name : names) writeShortString(name);
  const std::array<std::uint8_t, 12> entry{};
  // A negative entryCount writes no entries, which agrees with skipNameBlock taking it as 0.
  for (int i = 0; i < entryCount; ++i) writeFrame(entry.data(), entry.size());
}

// Expects whole pairs without the end mark. No coordinate may be -32111, since the readers would
// take it for PathEnd.
void writePath(std::span<const std::int16_t> pathXY) {
  for (std::int16_t w : pathXY) writeInt16(w);
  writeCode(PathEnd);
}

// The end of the file is not reported: x then keeps its old value, so a loop over points needs its
// own frameEof test.
bool readPathPoint(std::int16_t& x, std::int16_t& y) {
  readInt16(x);
  if (static_cast<std::uint16_t>(x) == PathEnd) return false;
  readInt16(y);
  return true;
}

void skipPath() {
  // Starts as anything but PathEnd so that the loop is entered. Words are tested singly, not in
  // pairs, so skipping may begin between an x and its y.
  std::int16_t word = 0;
  while (!frameEof() && static_cast<std::uint16_t>(word) != PathEnd) readInt16(word);
}

// --- record writers ---

void writeRecChar(std::uint8_t ch, std::int16_t x, std::int16_t y) {
  // The code varies with the character, so writeRecord<RecChar> would not do: 'A' (65) gives
  // 32065. ch must not be 0, as 32000 lies outside the range of isRecChar.
  writeCode(static_cast<std::uint16_t>(kRecCharBase + ch));
  writeOperands<RecChar>(x, y);
}

void writeRecDelay(std::int16_t ms) {
  writeRecord<RecDelay>(ms);
}

void writeRecFont(std::string_view fileName) {
  writeRecord<RecFont>(fileName);
}

void writeRecTransitionWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              std::string_view targetFrame) {
  writeRecord<RecTransitionWindow>(x1, y1, x2, y2, targetFrame);
}

void writeRecActiveWindow(const ObjectHead& head, const std::int16_t (&values)[4],
                          std::string_view command) {
  writeRecord<RecActiveWindow>(head, values[0], values[1], values[2], values[3], command);
}

void writeRecEraseQuad(const std::int16_t (&xy)[8]) {
  writeRecord<RecEraseQuad>(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
}

void writeRecFillQuad(const std::int16_t (&xy)[8]) {
  writeRecord<RecFillQuad>(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
}

void writeRecBrushWidth(std::int16_t width) {
  writeRecord<RecBrushWidth>(width);
}

void writeRecSectors(std::int16_t sectors) {
  writeRecord<RecSectors>(sectors);
}

void writeRecPictureRef(std::int16_t x, std::int16_t y, std::string_view fileName) {
  writeRecord<RecPictureRef>(x, y, fileName);
}

void writeRecSpeaker(const ObjectHead& head, std::string_view fileName) {
  writeRecord<RecSpeaker>(head, fileName);
}

// The compiler checks the number and kinds of these values but not their order: swapping dx and dy
// would still compile. Keep the order equal to the catalogue's and to readTransform3D's.
void writeRecTransform3D(const Transform3D& t) {
  writeRecord<RecTransform3D>(t.objectNumber, t.dx, t.dy, t.dz, t.rotX, t.rotY, t.rotZ, t.scaleX,
                              t.scaleY, t.scaleZ, t.cx, t.cy, t.cz, t.steps);
}

void readTransform3D(Transform3D& t) {
  readOperands<RecTransform3D>(t.objectNumber, t.dx, t.dy, t.dz, t.rotX, t.rotY, t.rotZ, t.scaleX,
                               t.scaleY, t.scaleZ, t.cx, t.cy, t.cz, t.steps);
}

void writeRecFunctionWindow(const ObjectHead& head) {
  writeRecord<RecFunctionWindow>(head);
}

void writeRecMusic(const ObjectHead& head, std::string_view fileName) {
  writeRecord<RecMusic>(head, fileName);
}

void writeRecPauseMode(std::int16_t value) {
  writeRecord<RecPauseMode>(value);
}

void writeRecTextSize(double height) {
  writeRecord<RecTextSize>(height);
}

void writeRecFillPattern(std::int16_t index) {
  writeRecord<RecFillPattern>(index);
}

void writeRecLineStyle(std::int16_t index, std::int16_t thickness) {
  writeRecord<RecLineStyle>(index, thickness);
}

void writeRecBackground(std::int16_t colour) {
  writeRecord<RecBackground>(colour);
}

void writeRecColor(std::int16_t colour) {
  writeRecord<RecColor>(colour);
}

void writeRecRotateBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::int16_t cx, std::int16_t cy, double angle) {
  // The catalogue names this angle in degrees, unlike the radians of Transform3D.
  writeRecord<RecRotateBlock>(x1, y1, x2, y2, cx, cy, angle);
}

void writeRecDragBlock(std::int16_t mode, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::span<const std::int16_t> pathXY) {
  writeRecord<RecDragBlock>(mode, x1, y1, x2, y2, pathXY);
}

void writeRecMoveBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::int16_t x3, std::int16_t y3) {
  writeRecord<RecMoveBlock>(x1, y1, x2, y2, x3, y3);
}

void writeRecFloodFill(std::int16_t x, std::int16_t y, std::int16_t border) {
  writeRecord<RecFloodFill>(x, y, border);
}
