#include "frame/format/frame_records.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "types/pstr.h"

namespace {

struct CatalogueEntry {
  std::uint16_t code;
  std::string_view name;
  bool counted;
};

constexpr std::array<CatalogueEntry, 24> kCatalogue{{
    {RecDelay, "RecDelay", false},
    {RecFont, "RecFont", false},
    {RecTransitionWindow, "RecTransitionWindow", true},
    {RecActiveWindow, "RecActiveWindow", true},
    {RecObject3D, "RecObject3D", true},
    {RecEraseQuad, "RecEraseQuad", true},
    {RecFillQuad, "RecFillQuad", true},
    {RecBrushWidth, "RecBrushWidth", false},
    {RecSectors, "RecSectors", false},
    {RecPictureRef, "RecPictureRef", true},
    {RecSpeaker, "RecSpeaker", true},
    {RecTransform3D, "RecTransform3D", true},
    {RecFunctionWindow, "RecFunctionWindow", true},
    {RecMusic, "RecMusic", true},
    {RecPauseMode, "RecPauseMode", false},
    {RecTextSize, "RecTextSize", false},
    {RecFillPattern, "RecFillPattern", false},
    {RecLineStyle, "RecLineStyle", false},
    {RecBackground, "RecBackground", false},
    {RecColor, "RecColor", false},
    {RecRotateBlock, "RecRotateBlock", true},
    {RecDragBlock, "RecDragBlock", true},
    {RecMoveBlock, "RecMoveBlock", true},
    {RecFloodFill, "RecFloodFill", true},
}};

const CatalogueEntry* entryOf(std::uint16_t code) {
  for (const CatalogueEntry& entry : kCatalogue)
    if (entry.code == code) return &entry;
  return nullptr;
}

constexpr std::string_view kNameBlockTag = "MorvelID";

void writeCode(std::uint16_t code) {
  writeInt16(static_cast<std::int16_t>(code));
}

void writeWords(std::initializer_list<std::int16_t> words) {
  for (std::int16_t w : words) writeInt16(w);
}

void writeWords(std::span<const std::int16_t> words) {
  for (std::int16_t w : words) writeInt16(w);
}

}  // namespace

std::string_view recordName(std::uint16_t code) {
  if (isRecChar(code)) return "RecChar";
  const CatalogueEntry* entry = entryOf(code);
  return entry ? entry->name : std::string_view{};
}

bool isCountedRecord(std::uint16_t code) {
  if (isRecChar(code)) return true;
  const CatalogueEntry* entry = entryOf(code);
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
  const std::array<std::uint8_t, 10> reserved{};
  writeFrame(reserved.data(), reserved.size());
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

void readTransform3D(Transform3D& t) {
  readInt16(t.objectNumber);
  readInt16(t.dx);
  readInt16(t.dy);
  readInt16(t.dz);
  readReal48(t.rotX);
  readReal48(t.rotY);
  readReal48(t.rotZ);
  readReal48(t.scaleX);
  readReal48(t.scaleY);
  readReal48(t.scaleZ);
  readInt16(t.cx);
  readInt16(t.cy);
  readInt16(t.cz);
  readInt16(t.steps);
}

void writeObject3D(const Point3D* points, std::int16_t n) {
  n = std::clamp<std::int16_t>(n, 0, kMaxPoints);
  writeCode(RecObject3D);
  writeInt16(n);
  writeFrame(edgeBitmap.edgeBits.data(), static_cast<std::uint32_t>(edgeBitmapSize(n)));
  for (int i = 0; i < n; ++i) {
    writeInt16(points[i].x);
    writeInt16(points[i].y);
    writeInt16(points[i].z);
  }
}

void readObject3D(Point3D* points, std::int16_t& n) {
  readInt16(n);
  clearEdges();
  if (n < 0 || n > kMaxPoints) {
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

NameBlockSummary skipNameBlock() {
  NameBlockSummary block;
  const std::int32_t start = framePos();
  PStr<255> tag;
  tag.len = 0;
  readFrame(&tag.len, 1);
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
  skipFrameBytes(2);
  skipFrameBytes(2);
  skipFrameBytes(6);
  skipFrameBytes(6);
  for (int i = 0; i < block.nameCount && !frameEof(); ++i) {
    PStr<255> name;
    name.len = 0;
    const std::uint8_t delivered = readShortString(name);
    block.names.emplace_back(name.view().substr(0, delivered));
  }
  skipFrameBytes(12 * std::max<std::int32_t>(block.entryCount, 0));
  return block;
}

// --- record writers ---

void writeRecChar(std::uint8_t ch, std::int16_t x, std::int16_t y) {
  writeCode(static_cast<std::uint16_t>(kRecCharBase + ch));
  writeWords({x, y});
}

void writeRecDelay(std::int16_t ms) {
  writeCode(RecDelay);
  writeInt16(ms);
}

void writeRecFont(std::string_view fileName) {
  writeCode(RecFont);
  writeShortString(fileName);
}

void writeRecTransitionWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              std::string_view targetFrame) {
  writeCode(RecTransitionWindow);
  writeWords({x1, y1, x2, y2});
  writeNameField(targetFrame);
}

void writeRecActiveWindow(const ObjectHead& head, const std::int16_t (&values)[4],
                          std::string_view command) {
  writeCode(RecActiveWindow);
  writeObjectHead(head);
  writeWords(std::span<const std::int16_t>(values));
  writeNameField(command);
}

void writeRecEraseQuad(const std::int16_t (&xy)[8]) {
  writeCode(RecEraseQuad);
  writeWords(std::span<const std::int16_t>(xy));
}

void writeRecFillQuad(const std::int16_t (&xy)[8]) {
  writeCode(RecFillQuad);
  writeWords(std::span<const std::int16_t>(xy));
}

void writeRecBrushWidth(std::int16_t width) {
  writeCode(RecBrushWidth);
  writeInt16(width);
}

void writeRecSectors(std::int16_t sectors) {
  writeCode(RecSectors);
  writeInt16(sectors);
}

void writeRecPictureRef(std::int16_t x, std::int16_t y, std::string_view fileName) {
  writeCode(RecPictureRef);
  writeWords({x, y});
  writeShortString(fileName);
}

void writeRecSpeaker(const ObjectHead& head, std::string_view fileName) {
  writeCode(RecSpeaker);
  writeObjectHead(head);
  writeNameField(fileName);
}

void writeRecTransform3D(const Transform3D& t) {
  writeCode(RecTransform3D);
  writeWords({t.objectNumber, t.dx, t.dy, t.dz});
  for (double v : {t.rotX, t.rotY, t.rotZ, t.scaleX, t.scaleY, t.scaleZ}) writeReal48(v);
  writeWords({t.cx, t.cy, t.cz, t.steps});
}

void writeRecFunctionWindow(const ObjectHead& head) {
  writeCode(RecFunctionWindow);
  writeObjectHead(head);
}

void writeNameBlock(std::span<const std::string> names, std::int16_t entryCount) {
  writeShortString(kNameBlockTag);
  writeInt16(static_cast<std::int16_t>(names.size()));
  writeInt16(entryCount);
  const std::array<std::uint8_t, 16> skipped{};
  writeFrame(skipped.data(), skipped.size());
  for (const std::string& name : names) writeShortString(name);
  const std::array<std::uint8_t, 12> entry{};
  for (int i = 0; i < entryCount; ++i) writeFrame(entry.data(), entry.size());
}

void writeRecMusic(const ObjectHead& head, std::string_view fileName) {
  writeCode(RecMusic);
  writeObjectHead(head);
  writeNameField(fileName);
}

void writeRecPauseMode(std::int16_t value) {
  writeCode(RecPauseMode);
  writeInt16(value);
}

void writeRecTextSize(double height) {
  writeCode(RecTextSize);
  writeReal48(height);
}

void writeRecFillPattern(std::int16_t index) {
  writeCode(RecFillPattern);
  writeInt16(index);
}

void writeRecLineStyle(std::int16_t index, std::int16_t thickness) {
  writeCode(RecLineStyle);
  writeWords({index, thickness});
}

void writeRecBackground(std::int16_t colour) {
  writeCode(RecBackground);
  writeInt16(colour);
}

void writeRecColor(std::int16_t colour) {
  writeCode(RecColor);
  writeInt16(colour);
}

void writeRecRotateBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::int16_t cx, std::int16_t cy, double angle) {
  writeCode(RecRotateBlock);
  writeWords({x1, y1, x2, y2, cx, cy});
  writeReal48(angle);
}

void writeRecDragBlock(std::int16_t mode, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2, std::span<const std::int16_t> pathXY) {
  writeCode(RecDragBlock);
  writeWords({mode, x1, y1, x2, y2});
  writeWords(pathXY);
  writeCode(PathEnd);
}

void writeRecMoveBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::int16_t x3, std::int16_t y3) {
  writeCode(RecMoveBlock);
  writeWords({x1, y1, x2, y2, x3, y3});
}

void writeRecFloodFill(std::int16_t x, std::int16_t y, std::int16_t border) {
  writeCode(RecFloodFill);
  writeWords({x, y, border});
}
