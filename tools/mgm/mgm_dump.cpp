// The dump: every record read with the program's own readers, in file order.

#include <cstdio>
#include <string>

#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/model/frame_objects.h"
#include "frame/format/frame_records.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"
#include "mgm_commands.h"
#include "mgm_session.h"
#include "types/pstr.h"

namespace {

// Set by a record whose body the file ends inside of in a way no read reports (a drag
// path without its end mark); the frame file's own flag covers short reads and skips.
bool pathCutShort = false;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::int16_t word() {
  std::int16_t v = 0;
  readInt16(v);
  return v;
}

double real() {
  double v = 0;
  readReal48(v);
  return v;
}

std::string point() {
  const std::int16_t x = word();
  const std::int16_t y = word();
  return std::to_string(x) + "," + std::to_string(y);
}

std::string quoted(std::string_view cp866Text) {
  return "\"" + hostText(cp866Text) + "\"";
}

// Strings show only the characters the file holds: one cut off by its end has no more.
std::string shortString() {
  PStr<255> s;
  s.len = 0;
  const std::uint8_t delivered = readShortString(s);
  return quoted(s.view().substr(0, delivered));
}

std::string nameField() {
  PStr<80> s;
  s.len = 0;
  const std::uint8_t delivered = readNameField(s);
  return quoted(s.view().substr(0, delivered));
}

std::string head(const ObjectHead& h) {
  return "at " + std::to_string(h.x) + "," + std::to_string(h.y) + " extent " +
         std::to_string(h.extent) + " placed at scale " + number(h.placedScale);
}

// A count outside 0..400 is shown as stored; the reader passes over such a body.
std::string object3D() {
  const std::int32_t start = framePos();
  const std::int16_t stored = word();
  seekFrame(start);
  readObject3D(pointBuffer.points.data(), pointBuffer.pointCount);
  if (stored < 0 || stored > kMaxPoints) {
    return std::to_string(stored) + " points (outside 0.." + std::to_string(kMaxPoints) +
           ", not read)";
  }
  const int n = pointBuffer.pointCount;
  std::string text = std::to_string(n) + " points";
  for (int i = 0; i < n; ++i) {
    const Point3D& p = pointBuffer.points[i];
    text +=
        " (" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
  }
  text += " edges";
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (hasEdge(i, j)) text += " " + std::to_string(i) + "-" + std::to_string(j);
  return text;
}

std::string transform3D() {
  Transform3D t;
  readTransform3D(t);
  return "object " + std::to_string(t.objectNumber) + " move " + std::to_string(t.dx) + "," +
         std::to_string(t.dy) + "," + std::to_string(t.dz) + " turn " + number(t.rotX) + "," +
         number(t.rotY) + "," + number(t.rotZ) + " scale " + number(t.scaleX) + "," +
         number(t.scaleY) + "," + number(t.scaleZ) + " centre " + std::to_string(t.cx) + "," +
         std::to_string(t.cy) + "," + std::to_string(t.cz) + " steps " + std::to_string(t.steps);
}

std::string functionWindow() {
  ObjectHead h;
  readObjectHead(h);
  const NameBlockSummary block = skipNameBlock();
  std::string text = head(h);
  if (!block.present) return text + ", no name block";
  text += ", name block of " + std::to_string(block.nameCount) + " names";
  for (const std::string& name : block.names) text += " " + quoted(name);
  return text + " and " + std::to_string(block.entryCount) + " entries";
}

std::string dragBlock() {
  const std::int16_t mode = word();
  std::string text = "mode " + std::to_string(mode) + " block " + point();
  text += " - " + point() + " path";
  while (!frameEof()) {
    const std::int16_t x = word();
    if (static_cast<std::uint16_t>(x) == PathEnd) return text + " end";
    text += " " + std::to_string(x) + "," + std::to_string(word());
  }
  pathCutShort = true;
  return text;
}

std::string activeWindow() {
  ObjectHead h;
  readObjectHead(h);
  std::string text = head(h) + " values";
  for (int i = 0; i < 4; ++i) text += " " + std::to_string(word());
  return text + " " + nameField();
}

std::string headAndName() {
  ObjectHead h;
  readObjectHead(h);
  const std::string text = head(h);
  return text + " " + nameField();
}

// The operands of a record whose code has been read.
std::string operands(std::uint16_t code) {
  if (isRecChar(code)) {
    const char ch = static_cast<char>(code - kRecCharBase);
    return quoted(std::string_view(&ch, 1)) + " at " + point();
  }
  switch (code) {
    case RecDelay:
      return std::to_string(word()) + " ms";
    case RecFont:
      return shortString();
    case RecTransitionWindow: {
      const std::string corner = point();
      const std::string other = point();
      return corner + " - " + other + " " + nameField();
    }
    case RecActiveWindow:
      return activeWindow();
    case RecObject3D:
      return object3D();
    case RecEraseQuad:
    case RecFillQuad: {
      std::string text = point();
      for (int i = 0; i < 3; ++i) text += " " + point();
      return text;
    }
    case RecBrushWidth:
    case RecSectors:
    case RecPauseMode:
    case RecFillPattern:
    case RecBackground:
    case RecColor:
      return std::to_string(word());
    case RecPictureRef: {
      const std::string at = point();
      return "at " + at + " " + shortString();
    }
    case RecSpeaker:
    case RecMusic:
      return headAndName();
    case RecTransform3D:
      return transform3D();
    case RecFunctionWindow:
      return functionWindow();
    case RecTextSize:
      return number(real());
    case RecLineStyle: {
      const std::int16_t index = word();
      return std::to_string(index) + " thickness " + std::to_string(word());
    }
    case RecRotateBlock: {
      const std::string a = point(), b = point(), c = point();
      return a + " - " + b + " about " + c + " by " + number(real()) + " degrees";
    }
    case RecDragBlock:
      return dragBlock();
    case RecMoveBlock: {
      const std::string a = point(), b = point(), c = point();
      return a + " - " + b + " to " + c;
    }
    case RecFloodFill: {
      const std::string at = point();
      return "at " + at + " border " + std::to_string(word());
    }
    default:
      return {};
  }
}

void printHeader() {
  seekFrame(0);
  const std::int16_t version = word();
  readHeader();
  std::printf("header version %d origin %d,%d scale %s projection angle %d depth %s\n", version,
              view.originX, view.originY, number(view.scale).c_str(), projection.projAngle,
              number(projection.projDepthFactor).c_str());
}

}  // namespace

int dumpFrame() {
  printHeader();
  while (!frameEof()) {
    const std::int32_t offset = framePos();
    frameFile.readShort = false;
    pathCutShort = false;
    const auto code = static_cast<std::uint16_t>(word());
    const std::string_view name = recordName(code);
    if (name.empty()) {
      std::printf("%8d word 0x%04X (skipped)\n", offset, code);
      continue;
    }
    const std::string text = operands(code);
    std::printf("%8d %.*s %s%s\n", offset, static_cast<int>(name.size()), name.data(), text.c_str(),
                frameFile.readShort || pathCutShort ? " (cut short)" : "");
  }
  std::printf("end at %d\n", framePos());
  closeFrame();
  return 0;
}
