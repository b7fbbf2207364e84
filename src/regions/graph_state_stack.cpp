/*
 * Saves and restores drawing attributes as fixed-size records on one shared list, appended and
 * removed at its end. A push reads them from the graphics library, except the write mode, which it
 * finds by drawing on one pixel. Each pop needs an earlier push, since popping an empty list halts
 * the program.
 */
#include "regions/graph_state_stack.h"

#include "graph/graph.h"
#include "machine/machine.h"

GraphStateStack graphState;

namespace {
constexpr int kEmptyStackHaltCode = 7;
}  // namespace

GraphStateStack::GraphStateStack() {
  RecordListInit(graphStateStack, sizeof(GraphStateRecord));
}

void InitGraphStateStack() {
  RecordListInit(graphState.graphStateStack, sizeof(GraphStateRecord));
}

bool ProbeXorWriteMode() {
  LineSettingsType line;
  GetLineSettings(line);
  // The probe needs a plain solid line, so the caller's style is replaced here and put back below.
  SetLineStyle(SolidLn, 0, NormWidth);
  int savedPixel = GetPixel(0, 0);
  int savedColor = GetColor();

  SetColor(2);
  // Starting from 1 with line colour 2 tells the modes apart: XOR gives 1, 3, 1 and copy gives 1,
  // 2, 2.
  PutPixel(0, 0, 1);
  Line(0, 0, 0, 0);
  Line(0, 0, 0, 0);
  // Two XOR lines cancel and leave colour 1; in copy mode the pixel becomes 2.
  bool xorMode = GetPixel(0, 0) == 1;

  PutPixel(0, 0, savedPixel);
  SetColor(savedColor);
  SetLineStyle(line.lineStyle, line.pattern, line.thickness);
  return xorMode;
}

void PushGraphState() {
  GraphStateRecord r{};
  r.color = static_cast<std::uint8_t>(GetColor());
  r.writeMode = ProbeXorWriteMode() ? 1 : 0;
  FillSettingsType fill;
  GetFillSettings(fill);
  r.fillPattern = fill.pattern;
  r.fillColor = fill.color;
  LineSettingsType line;
  GetLineSettings(line);
  r.lineStyle = line.lineStyle;
  r.linePattern = line.pattern;
  r.lineThickness = line.thickness;
  TextSettingsType text;
  GetTextSettings(text);
  r.textFont = text.font;
  r.textDirection = text.direction;
  r.textCharSize = text.charSize;
  r.textHoriz = text.horiz;
  r.textVert = text.vert;
  AppendRecord(graphState.graphStateStack, &r);
}

void PopGraphState() {
  RecordList& stack = graphState.graphStateStack;
  if (stack.count == 0) {
    pc().writeStdout("\a\a\a");
    pc().halt(kEmptyStackHaltCode);
  }
  GraphStateRecord r{};
  GetLast(stack, &r);
  DeleteLast(stack);
  SetColor(r.color);
  SetWriteMode(r.writeMode);
  // SetFillStyle cannot set a user pattern: that needs the pattern's bytes, which the record does
  // not hold.
  if (r.fillPattern != UserFill) SetFillStyle(r.fillPattern, r.fillColor);
  SetLineStyle(r.lineStyle, r.linePattern, r.lineThickness);
  SetTextStyle(r.textFont, r.textDirection, r.textCharSize);
  SetTextJustify(r.textHoriz, r.textVert);
}
