/*
 * Carries out the gestures of a scene on the screen and in the frame file. The shared pointer
 * position ties them together: glides move it, rubber figures start from it and world points take
 * their depth from it. Lines go through the shared point buffer, which has to be filled before it
 * is drawn or written. Figures are drawn with the pointer taken off, so that its picture and
 * theirs do not mix.
 */
#include "scenes/scene_steps.h"

#include <vector>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "textkit/crt.h"
#include "types/rounding.h"

namespace {
constexpr std::uint16_t kBlinkMs = 10;
}  // namespace

std::int16_t GlideSteps() {
  return static_cast<std::int16_t>(demo.stepCount);
}

void Pause() {
  WaitAction();
}
void ShortPause() {
  WaitShort();
}
void LongPause() {
  WaitLong();
}

void Glide(std::int16_t x, std::int16_t y) {
  GlidePointer(x, y, GlideSteps());
}

void ShowPointer() {
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}
void HidePointer() {
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}

std::int16_t HeaderX(int header) {
  return MenuHeaderAt(header).x;
}

void ChooseColour(std::int16_t swatchX, std::int16_t swatchY, int colour) {
  Glide(swatchX, swatchY);
  ShortPause();
  drawPatternSwatches(static_cast<std::uint8_t>(colour));
  writeRecColor(static_cast<std::int16_t>(colour));
  SetColor(colour);
}

void ToolOn(std::int16_t cellX, std::int16_t cellY, int tool) {
  Glide(cellX, cellY);
  ShortPause();
  toggleToolHighlight(static_cast<std::uint8_t>(tool));
}

// Both calls flip the same highlight, so they have to come in pairs: a second ToolOn for the same
// tool would take the highlight off.
void ToolOff(int tool) {
  toggleToolHighlight(static_cast<std::uint8_t>(tool));
}

void SetEditorLine(int pattern, int thickness) {
  // The pattern is used directly as an index and is not checked here; the caller keeps it in
  // range.
  SetLineStyle(UserBitLn, linePatterns[static_cast<std::size_t>(pattern)], thickness);
}

void OpenMenu(int header) {
  switch (header) {
    case 2:
      OpenFrameMenu();
      break;
    case 3:
      OpenObjectMenu();
      break;
    case 4:
      OpenParametersMenu();
      break;
    case 5:
      OpenDynamicsMenu();
      break;
    case 6:
      OpenWindowsMenu();
      break;
    case 7:
      OpenSpecialMenu();
      break;
    // Header 1 and numbers outside 2..7 open nothing.
    default:
      break;
  }
}

void HighlightItem(int item) {
  HidePointer();
  // The move starts from item 1, so this fits only a freshly opened pull-down whose highlight has
  // not moved yet.
  MoveMenuHighlight(1, item);
  ShowPointer();
}

namespace {
// Shared body of the two menu steps, which differ only in how the pointer reaches the item.
void MenuStepWith(int header, int item, std::int16_t dx, const std::function<void()>& glideToItem) {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(header) + dx), 5);
  ShortPause();
  OpenMenu(header);
  LongPause();
  glideToItem();
  Pause();
  Pause();
  HighlightItem(item);
  Pause();
  ClosePullDown();
}
}  // namespace

void MenuStep(int header, int item, std::int16_t dx) {
  MenuStepWith(header, item, dx, [item] { GlideToMenuItem(item); });
}

void MenuStepTo(int header, int item, std::int16_t dx, ScreenPoint onItem) {
  MenuStepWith(header, item, dx, [onItem] { Glide(onItem.x, onItem.y); });
}

void SubMenuStep(std::int16_t top, const SubMenuItems& items, int item, std::int16_t itemY) {
  drawMusicSubMenu(HeaderX(7), top, items, 1);
  Pause();
  Glide(static_cast<std::int16_t>(subMenu.left + 10), itemY);
  ShortPause();
  HidePointer();
  // The box opens with item 1 highlighted, so choosing it needs no move.
  if (item != 1) moveSubMenuHighlight(1, item);
  closeSubMenu();
  ClosePullDown();
}

void GlideWith(double dx, double dy, const std::function<void(ScreenPoint, ScreenPoint)>& follow) {
  const std::int16_t steps = GlideSteps();
  // Guards the divisions below; the pointer stays where it is and follow is not called.
  if (steps < 1) return;
  // The unrounded position is kept between steps so that rounding errors do not add up: 10 pixels
  // from x = 100 in 4 steps pass 103, 105, 108 and end at 110, where steps of 2.5 rounded singly
  // would end at 112.
  double rx = pointer.pointerX, ry = pointer.pointerY;
  const double sx = dx / steps, sy = dy / steps;
  for (int i = 1; i <= steps; ++i) {
    rx += sx;
    ry += sy;
    const ScreenPoint from{pointer.pointerX, pointer.pointerY};
    const ScreenPoint to{low16(roundHalfAway(rx)), low16(roundHalfAway(ry))};
    // HidePointer works from the stored position, so the position may change only after the
    // pointer is off and the figure redrawn.
    HidePointer();
    follow(from, to);
    pointer.pointerX = to.x;
    pointer.pointerY = to.y;
    ShowPointer();
    showPointerCoordinates();
  }
}

void RubberGlide(double dx, double dy, const std::function<void(ScreenPoint)>& figure) {
  PushGraphState();
  SetWriteMode(XORPut);
  HidePointer();
  // This first drawing is what the first step erases. With no steps it simply stays on the screen.
  figure({pointer.pointerX, pointer.pointerY});
  ShowPointer();
  GlideWith(dx, dy, [&](ScreenPoint from, ScreenPoint to) {
    // Drawing the same figure twice in XOR mode restores the pixels below, so figure must give the
    // same shape for the same point.
    figure(from);
    figure(to);
  });
  PopGraphState();
}

void RubberLines(std::initializer_list<ScreenPoint> anchors, double dx, double dy) {
  const std::vector<ScreenPoint> from(anchors);
  RubberGlide(dx, dy, [&](ScreenPoint p) {
    for (const ScreenPoint& a : from) Line(a.x, a.y, p.x, p.y);
  });
}

void RubberRectangle(double dx, double dy) {
  // Copied before the glide, because the pointer moves while the anchor has to stay.
  const ScreenPoint anchor{pointer.pointerX, pointer.pointerY};
  RubberGlide(dx, dy, [&](ScreenPoint p) { Rectangle(anchor.x, anchor.y, p.x, p.y); });
}

void SelectRectangle(double dx, double dy) {
  PushGraphState();
  SetColor(15);
  SetEditorLine(4, NormWidth);
  const ScreenPoint anchor{pointer.pointerX, pointer.pointerY};
  RubberRectangle(dx, dy);
  HidePointer();
  // RubberGlide has already popped its graphics state, so XOR mode is set again to erase the
  // rectangle it left, with the same corners, colour and line style.
  SetWriteMode(XORPut);
  Rectangle(anchor.x, anchor.y, pointer.pointerX, pointer.pointerY);
  PopGraphState();
}

Point3D WorldPoint(std::int16_t sx, std::int16_t sy) {
  return {toWorldX(sx), toWorldY(sy), toWorldLength(pointer.pointerZ)};
}

void StoreLine(ScreenPoint a, ScreenPoint b) {
  pointBuffer.points[0] = WorldPoint(a.x, a.y);
  pointBuffer.points[1] = WorldPoint(b.x, b.y);
  pointBuffer.pointCount = 2;
  // Edges left from the previous figure would otherwise join this one. Edges count points from 1,
  // so edge 1-2 joins points[0] and points[1].
  clearEdges();
  setEdge(1, 2);
}

void WriteFigure() {
  writeObject3D(pointBuffer.points.data(), pointBuffer.pointCount);
}

void DrawAndWriteLine(ScreenPoint a, ScreenPoint b) {
  StoreLine(a, b);
  HidePointer();
  drawEdges(pointBuffer.points.data(), pointBuffer.pointCount, CopyPut);
  ShowPointer();
  WriteFigure();
}

void BlinkFigure(const Point3D* points, int n, int times) {
  HidePointer();
  // Each pass draws and erases, so the screen ends as it began; 5 times take about 100 ms in
  // delays.
  for (int i = 0; i < times; ++i) {
    drawEdges(points, n, XORPut);
    Delay(kBlinkMs);
    drawEdges(points, n, XORPut);
    Delay(kBlinkMs);
  }
  ShowPointer();
}

void ReadIndexedObject(int number, Point3D* points, std::int16_t& n) {
  RecordList& index = editorRecords.objectIndex;
  // Seek makes the element current, and both GetCurrent here and UseCurrentObjectStyle below rely
  // on that. The entry's position then places the frame file for readObject3D.
  Seek(index, static_cast<std::int16_t>(number));
  ObjectIndexEntry entry{};
  GetCurrent(index, &entry);
  seekFrame(entry.position);
  UseCurrentObjectStyle();
  readObject3D(points, n);
}

void UseCurrentObjectStyle() {
  ObjectIndexEntry entry{};
  GetCurrent(editorRecords.objectIndex, &entry);
  SetLineStyle(entry.lineStyle, static_cast<std::uint16_t>(entry.linePattern), entry.lineThickness);
  SetColor(entry.color);
}

void ReplayFrame() {
  playFrame(0, false, false, false);
}

void RewriteHeaderAndReplay() {
  // The caller changes the view first, as scene 16 does with RestoreView; the header is written
  // before the replay, and the scale and coordinates are shown after it.
  writeHeader();
  ReplayFrame();
  showScale();
  showPointerCoordinates();
}
