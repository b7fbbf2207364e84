// The dump: every record read with the program's own readers, in file order, each operand
// shown by its name in the record catalogue.

#include <cstdio>
#include <string>

#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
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

// Six significant digits without trailing zeros, so 1.50 prints as 1.5.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string quoted(std::string_view cp866Text) {
  return "\"" + hostText(cp866Text) + "\"";
}

// Strings show only the characters the file holds: one cut off by its end has no more.
template <Operand kind, std::size_t capacity>
std::string text() {
  PStr<capacity> s;
  s.len = 0;
  const std::uint8_t delivered = OperandIo<kind>::read(s);
  return quoted(s.view().substr(0, delivered));
}

template <Operand kind, typename Value>
Value value() {
  Value v{};
  OperandIo<kind>::read(v);
  return v;
}

std::string head() {
  const ObjectHead h = value<Operand::ObjectHead, ObjectHead>();
  return std::to_string(h.x) + "," + std::to_string(h.y) + " extent " + std::to_string(h.extent) +
         " scale " + number(h.placedScale);
}

// A count outside 0..400 is shown as stored; the reader passes over such a body.
std::string wireframe() {
  const std::int32_t start = framePos();
  const std::int16_t stored = value<Operand::Word, std::int16_t>();
  seekFrame(start);
  readObject3D(pointBuffer.points.data(), pointBuffer.pointCount);
  if (stored < 0 || stored > kMaxPoints) {
    return std::to_string(stored) + " (outside 0.." + std::to_string(kMaxPoints) + ", not read)";
  }
  const int n = pointBuffer.pointCount;
  std::string text = std::to_string(n);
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

std::string nameBlock() {
  const NameBlockSummary block = skipNameBlock();
  if (!block.present) return "none";
  std::string text = std::to_string(block.nameCount);
  for (const std::string& name : block.names) text += " " + quoted(name);
  return text + " entries " + std::to_string(block.entryCount);
}

std::string path() {
  std::string text;
  while (!frameEof()) {
    std::int16_t x = 0, y = 0;
    if (!readPathPoint(x, y)) return text + "end";
    text += std::to_string(x) + "," + std::to_string(y) + " ";
  }
  pathCutShort = true;
  if (!text.empty()) text.pop_back();
  return text;
}

std::string operandValue(Operand kind) {
  switch (kind) {
    case Operand::Word:
      return std::to_string(value<Operand::Word, std::int16_t>());
    case Operand::Real:
      return number(value<Operand::Real, double>());
    case Operand::ShortString:
      return text<Operand::ShortString, 255>();
    case Operand::NameField:
      return text<Operand::NameField, 80>();
    case Operand::ObjectHead:
      return head();
    case Operand::Wireframe:
      return wireframe();
    case Operand::NameBlock:
      return nameBlock();
    case Operand::Path:
      return path();
  }
  return {};
}

// The operands of a record whose code has been read, as the catalogue lists them.
std::string operands(std::uint16_t code, const RecordEntry& entry) {
  std::string text;
  if (isRecChar(code)) {
    const char ch = static_cast<char>(code - kRecCharBase);
    text = quoted(std::string_view(&ch, 1));
  }
  for (const OperandField& field : entry.operands) {
    if (!text.empty()) text += ' ';
    text += field.name;
    const std::string shown = operandValue(field.kind);
    if (!shown.empty()) text += " " + shown;
  }
  return text;
}

void printHeader() {
  seekFrame(0);
  const std::int16_t version = value<Operand::Word, std::int16_t>();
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
    std::int16_t word = 0;
    readInt16(word);
    const auto code = static_cast<std::uint16_t>(word);
    const RecordEntry* entry = recordEntry(code);
    if (!entry) {
      std::printf("%8d word 0x%04X (skipped)\n", offset, code);
      continue;
    }
    const std::string text = operands(code, *entry);
    std::printf("%8d %.*s %s%s\n", offset, static_cast<int>(entry->name.size()), entry->name.data(),
                text.c_str(), frameFile.readShort || pathCutShort ? " (cut short)" : "");
  }
  std::printf("end at %d\n", framePos());
  closeFrame();
  return 0;
}
