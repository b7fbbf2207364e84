// Scene 1: the frame editor's drawing tools one after another, everything drawn also
// written record by record, first into "noname.mgm", then, after "Новый", into
// "kadr1.mgm". The view is origin 0 at scale 1 throughout, so world points are the
// screen points. The second half (objects in space) is in scene_01_frame_designer_objects.cpp.

#include <array>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/model/image_block.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "scenes/scene_01_frame_designer_objects.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "types/rounding.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"
#include "ui/pick_list.h"
#include "winscript/window_interpreter.h"

namespace {

// The traced outline and the built figure must use the same count, or the circle that is kept
// would have other corners than the one shown while dragging; DrawCircle also hands it to
// player.sectors.
constexpr int kCircleSectors = 16;

// The old mark is taken off first, while player.fillPatternIndex still names it; storing the new
// index earlier would leave two patterns marked. Only the panel and the player change here: a
// record of the choice is the caller's to write.
void MarkFillPattern(int index) {
  markFillPattern(static_cast<std::uint8_t>(player.fillPatternIndex), false);
  player.fillPatternIndex = static_cast<std::int16_t>(index);
  markFillPattern(static_cast<std::uint8_t>(index), true);
}

// The outline of the circle tool round (cx, cy) with both radii r.
void TraceCircle(ScreenPoint centre, int r) {
  // Draws in whatever colour and write mode are current, which lets the callers use the same call
  // both to show an outline and to take it away.
  traceEllipse(centre.x, centre.y, r, r, kCircleSectors);
}

// The final outline built, drawn and written.
void BuildCircle(ScreenPoint centre, double rx, double ry) {
  HidePointer();
  SetWriteMode(CopyPut);
  // Leaves the outline in pointBuffer, which WriteFigure and drawEdges then use, so it has to come
  // before both; the record and the picture thus share the same points.
  buildEllipse(centre.x, centre.y, rx, ry, kCircleSectors);
  WriteFigure();
  drawEdges(pointBuffer.points.data(), pointBuffer.pointCount, CopyPut);
  ShowPointer();
}

// --- steps 1 to 4: colour, rectangle, triangle, circle ---

void StartNoname() {
  pointer.pointerX = 200;
  pointer.pointerY = 200;
  pointer.pointerZ = 0;
  // Name, creation and header go in this order before any record. The file then stays open through
  // all the drawing steps until DrawStraightLines closes it.
  assignFrame("noname.mgm");
  createFrame();
  writeHeader();
  ShowPointer();
  showPointerCoordinates();
  RunWindowSection();  // W1
  Pause();
}

void DrawRectangle() {
  Glide(260, 310);
  ShortPause();
  drawPatternSwatches(6);
  Pause();
  writeRecColor(6);
  RunWindowSection();  // W2
  SetColor(6);
  ToolOn(10, 20, 1);
  Pause();
  Glide(200, 150);
  Pause();
  RubberRectangle(150, 100);
  // The corners repeat the drag just shown: from (200, 150) by 150 and 100 to (350, 250). Changing
  // one means changing the other.
  pointBuffer.points[0] = {200, 150, 0};
  pointBuffer.points[1] = {350, 150, 0};
  pointBuffer.points[2] = {350, 250, 0};
  pointBuffer.points[3] = {200, 250, 0};
  pointBuffer.pointCount = 4;
  clearEdges();
  // Edges name points counted from 1, so 1 is points[0]. The four pairs close the ring 1-2-3-4,
  // and clearEdges beforehand drops those of the previous figure.
  setEdge(1, 2);
  setEdge(1, 4);
  setEdge(2, 3);
  setEdge(3, 4);
  WriteFigure();
  ShortPause();
  ToolOff(1);
  Pause();
}

void DrawTriangle() {
  ChooseColour(300, 310, 7);
  Pause();
  ToolOn(10, 50, 2);
  Pause();
  Glide(150, 140);
  Pause();
  RubberLines({{150, 140}}, 250, 0);
  // With two fixed points, both lines follow the pointer to the third corner: it starts from (400,
  // 140), and the offsets -125 and -100 bring it to (275, 40), the point stored below.
  RubberLines({{150, 140}, {400, 140}}, -125, -100);
  pointBuffer.points[0] = {150, 140, 0};
  pointBuffer.points[1] = {400, 140, 0};
  pointBuffer.points[2] = {275, 40, 0};
  pointBuffer.pointCount = 3;
  clearEdges();
  setEdge(1, 2);
  setEdge(1, 3);
  setEdge(2, 3);
  WriteFigure();
  Pause();
  ToolOff(2);
  Pause();
}

void DrawCircle() {
  ChooseColour(420, 310, 11);
  Pause();
  ToolOn(10, 80, 3);
  Pause();
  Glide(275, 100);
  Pause();
  player.sectors = kCircleSectors;
  const ScreenPoint centre{275, 100};
  // The radius is the pointer's horizontal distance from the centre alone: at x = 305 it is 305 -
  // 275 = 30, the radius BuildCircle is given below.
  RubberGlide(30, 300.0 / 13, [&](ScreenPoint p) { TraceCircle(centre, p.x - centre.x); });
  HidePointer();
  SetWriteMode(XORPut);
  // In XOR mode a second trace of the same outline puts the pixels back, so the last preview is
  // gone before BuildCircle switches to CopyPut and draws the lasting one.
  TraceCircle(centre, pointer.pointerX - centre.x);
  BuildCircle(centre, 30, 30);
  Pause();
  ToolOff(3);
}

// --- steps 5 to 7: fill pattern, flood fill, background ---

void ChooseFillPattern() {
  Pause();
  Glide(410, 300);
  RunWindowSection();  // W3
  ShortPause();
  HidePointer();
  MarkFillPattern(12);
  writeRecFillPattern(12);
  ShowPointer();
  Pause();
  Glide(260, 315);
  RunWindowSection();  // W4
  ShortPause();
  drawPatternSwatches(6);
  // Colour 6 goes to the swatches, the file and the graphics library separately; all three calls
  // are needed to keep the panel, the replay and the screen in step.
  writeRecColor(6);
  SetColor(6);
  Pause();
}

void FloodFillRectangle() {
  ToolOn(50, 270, 19);
  RunWindowSection();  // W5
  Pause();
  Glide(260, 315);
  Pause();
  Glide(300, 200);
  ShortPause();
  RunWindowSection();  // W6
  HidePointer();
  SetFillPattern(fillPatterns[12], 6);
  // The fill spreads from (300, 200), inside the rectangle of DrawRectangle, and stops at its
  // outline because that was drawn in the border colour, 6. Another rectangle colour would let it
  // run out over the picture.
  FloodFill(300, 200, 6);
  ShowPointer();
  writeRecFloodFill(300, 200, 6);
  Pause();
  ToolOff(19);
}

void ChooseBackground() {
  Pause();
  Glide(110, 315);
  RunWindowSection();  // W7
  ShortPause();
  SetBkColor(1);
  writeRecBackground(1);
  Pause();
  Glide(80, 300);
  ShortPause();
  HidePointer();
  MarkFillPattern(1);
  ShowPointer();
  Pause();
}

// --- step 8: thick strokes of the brush ---

struct Stroke {
  ScreenPoint start, end;
  bool storedEndFirst;  // the record holds the new end before the point it continues from
};

// The strokes that start where the one before ended continue without a glide.
constexpr std::array<Stroke, 33> kStrokes{{
    {{400, 201}, {400, 220}, false}, {{404, 218}, {404, 202}, false},
    {{408, 203}, {408, 215}, false}, {{412, 213}, {412, 204}, false},
    {{416, 205}, {416, 211}, false}, {{420, 190}, {420, 236}, false},
    {{420, 236}, {420, 245}, true},  {{420, 245}, {415, 245}, false},
    {{425, 230}, {430, 245}, false}, {{430, 245}, {425, 245}, true},
    {{424, 210}, {424, 234}, false}, {{428, 211}, {428, 232}, false},
    {{432, 212}, {432, 231}, false}, {{436, 213}, {436, 229}, false},
    {{440, 214}, {440, 227}, false}, {{444, 215}, {444, 225}, false},
    {{448, 216}, {448, 223}, false}, {{452, 219}, {451, 245}, false},
    {{451, 245}, {447, 245}, true},  {{456, 219}, {460, 245}, false},
    {{460, 245}, {457, 245}, true},  {{454, 219}, {454, 210}, false},
    {{455, 212}, {455, 206}, false}, {{453, 207}, {453, 205}, false},
    {{452, 205}, {452, 203}, false}, {{450, 204}, {450, 206}, false},
    {{422, 193}, {422, 187}, false}, {{424, 188}, {424, 185}, false},
    {{418, 193}, {418, 187}, false}, {{416, 188}, {416, 185}, false},
    {{410, 193}, {410, 193}, false}, {{412, 195}, {412, 195}, false},
    {{400, 199}, {400, 196}, false},
}};

bool SamePoint(ScreenPoint a, ScreenPoint b) {
  return a.x == b.x && a.y == b.y;
}

void DrawStrokes() {
  ChooseColour(540, 310, 15);
  // The record holds the thickness as a number: 3 is ThickWidth, set for the screen below.
  // DrawSecondCircle pairs 1 with NormWidth in the same way.
  writeRecLineStyle(1, 3);
  Pause();
  ToolOn(10, 180, 6);
  SetWriteMode(CopyPut);
  SetEditorLine(1, ThickWidth);
  Pause();
  // No stroke starts at (-1, -1), so the first one is always reached by a glide.
  ScreenPoint previousEnd{-1, -1};
  for (const Stroke& s : kStrokes) {
    // The seventh stroke starts at (420, 236), where the sixth ended, so the pointer draws on from
    // there at once.
    if (!SamePoint(s.start, previousEnd)) Glide(s.start.x, s.start.y);
    GlideDrawingLine(s.end.x, s.end.y, GlideSteps());
    // Only the order in the record changes; on screen the stroke still runs from start to end. The
    // seventh is stored as (420, 245), (420, 236).
    if (s.storedEndFirst) {
      StoreLine(s.end, s.start);
    } else {
      StoreLine(s.start, s.end);
    }
    WriteFigure();
    previousEnd = s.end;
  }
  Pause();
  ToolOff(6);
  Pause();
}

// --- step 9: image block copies ---

// The write mode of the block tool, chosen in a pick list; the script takes "OrPut".
void ChooseBlockMode() {
  HidePointer();
  PickList list;
  PickListInit(list, 300, 200, "", "");
  for (const char* mode : {"CopyPut", "XorPut", "OrPut", "AndPut", "NotPut"})
    PickListAdd(list, mode);
  // The script must be in place before PickListRun, which takes its input from it. The key and
  // item that come back are not passed on: CopyBlocks names OrPut itself, so another choice here
  // needs a change there too.
  script.scriptMode = true;
  script.scriptText = "m0,22 p4000 mb1";
  PickListDraw(list);
  std::uint8_t key = 0;
  std::uint16_t item = 0;
  PickListRun(list, key, item);
  Pause();
  PickListDone(list);
  ShowPointer();
}

void CopyBlocks() {
  ToolOn(20, 260, 9);
  RunWindowSection();  // W8
  Pause();
  ChooseBlockMode();
  Pause();
  Glide(390, 180);
  RunWindowSection();  // W9
  Pause();
  SelectRectangle(90, 80);
  Pause();
  // The block runs from (390, 180) by the selected 90 and 80 to (480, 260) and encloses all the
  // strokes of DrawStrokes. Without memory for it the copies are left out on screen, but the
  // record is still written.
  const bool held = allocBlock(390, 180, 480, 260);
  if (held) grabBlock(390, 180, 480, 260);
  Pause();
  std::array<std::int16_t, 6> path{};
  for (int k = 1; k <= 3; ++k) {
    // Three equal steps to the left, 260 in all: 303.33, 216.67 and 130 round to 303, 217 and 130.
    // The path keeps them as x, y pairs, so the record repeats the very positions drawn.
    const auto x = static_cast<std::int16_t>(roundHalfAway(390 - 260.0 * k / 3));
    if (held) putBlockClipped(x, 180, OrPut);
    path[static_cast<std::size_t>(2 * k - 2)] = x;
    path[static_cast<std::size_t>(2 * k - 1)] = 180;
  }
  writeRecDragBlock(OrPut, 390, 180, 480, 260, path);
  if (held) freeBlock();
  ShowPointer();
  Pause();
  ToolOff(9);
  Pause();
}

// --- steps 10 and 11: a second circle, straight lines ---

void DrawSecondCircle() {
  ChooseColour(500, 310, 14);
  Pause();
  Glide(20, 80);
  SetEditorLine(1, NormWidth);
  writeRecLineStyle(1, 1);
  ShortPause();
  toggleToolHighlight(3);
  Pause();
  Glide(550, 50);
  Pause();
  // Drawn in colour 14, the previous circle erased by drawing it in colour 0.
  const ScreenPoint centre{550, 50};
  // Unlike the XOR outline of DrawCircle, drawing in colour 0 does not bring back what lay
  // beneath, so this way of erasing suits only an empty part of the picture.
  auto circle = [&](ScreenPoint p, int colour) {
    SetColor(colour);
    TraceCircle(centre, p.x - centre.x);
  };
  HidePointer();
  circle({pointer.pointerX, pointer.pointerY}, 14);
  ShowPointer();
  GlideWith(30, 300.0 / 13, [&](ScreenPoint from, ScreenPoint to) {
    // The old circle goes first; erased after the new one was drawn, it would cut gaps wherever
    // the two share pixels.
    circle(from, 0);
    circle(to, 14);
  });
  HidePointer();
  circle({pointer.pointerX, pointer.pointerY}, 0);
  // The erasing just above left colour 0 current, and BuildCircle sets no colour of its own.
  SetColor(14);
  BuildCircle(centre, pointer.pointerX - centre.x, pointer.pointerY - centre.y);
  Pause();
  ToolOff(3);
  Pause();
}

void DrawStraightLines() {
  ToolOn(50, 150, 15);
  Pause();
  struct Segment {
    ScreenPoint start;
    std::int16_t dx, dy;
  };
  constexpr Segment kSegments[] = {
      {{470, 30}, 50, 10}, {{470, 80}, 50, -15}, {{540, 100}, 3, -25}, {{600, 90}, -20, -20}};
  for (const Segment& s : kSegments) {
    Glide(s.start.x, s.start.y);
    Pause();
    RubberLines({s.start}, s.dx, s.dy);
    // The record needs both ends as screen points, while the table holds offsets: {470, 80} with
    // 50, -15 is stored as ending at (520, 65).
    StoreLine(s.start, {static_cast<std::int16_t>(s.start.x + s.dx),
                        static_cast<std::int16_t>(s.start.y + s.dy)});
    WriteFigure();
    Pause();
  }
  ToolOff(15);
  // Ends "noname.mgm"; StartKadr1 assigns the next name to the frame file, so this must come
  // first.
  closeFrame();
}

// --- step 12: a new frame, "kadr1" ---

void StartKadr1() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(2) + 10), 5);
  Pause();
  OpenFrameMenu();
  LongPause();
  Glide(110, 45);
  ShortPause();
  HighlightItem(3);
  Pause();
  Pause();
  RunWindowSection();  // W10
  Pause();
  HidePointer();
  ClosePullDown();
  script.scriptMode = true;
  script.scriptText = "d300 _k _a _d _r _1 p4000 mb1";
  // Emptied so that the box starts without an earlier answer. What is typed is not read
  // afterwards: the frame and file names below are constants, to be changed together with the
  // script.
  answer.answerText = "";
  InputLineBox("Кадр"_cp, "Имя нового кадра:"_cp, answer.answerText, 15);
  RunWindowSection();  // W11
  Pause();
  enterWorkArea();
  ClearViewPort();
  leaveWorkArea();
  // Set directly, since the swatches are redrawn as a whole on the next line and no old mark has
  // to be taken off.
  player.fillPatternIndex = 1;
  drawPatternSwatches(15);
  markLineStyle(1);
  demo.currentFrameName = "kadr1";
  showFrameName();
  SetColor(15);
  ShowPointer();
  SetPalette(0, 24);
  assignFrame("kadr1.mgm");
  createFrame();
  writeHeader();
}

}  // namespace

void scene_frame_designer() {
  // The steps cannot be reordered freely: the flood fill needs the rectangle's outline, the block
  // copies need the strokes, and the frame file is opened by the first step and closed by
  // DrawStraightLines. StartKadr1 leaves the second file open for the objects.
  StartNoname();
  DrawRectangle();
  DrawTriangle();
  DrawCircle();
  ChooseFillPattern();
  FloodFillRectangle();
  ChooseBackground();
  DrawStrokes();
  CopyBlocks();
  DrawSecondCircle();
  DrawStraightLines();
  StartKadr1();
  DrawObjectsInSpace();
}
