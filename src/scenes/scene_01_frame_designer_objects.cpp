#include "scenes/scene_01_frame_designer_objects.h"

#include <numbers>
#include <utility>
#include <vector>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/model/body_of_revolution.h"
#include "frame/model/editor_records.h"
#include "frame/model/image_block.h"
#include "frame/model/wireframe.h"
#include "frame/wireframe_transform.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "scenes/scene_steps.h"
#include "script/script.h"
#include "types/cp866.h"
#include "types/rounding.h"
#include "ui/answer_text.h"
#include "ui/button.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"
#include "ui/dialog.h"
#include "ui/dialog_run.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr int kBodySectors = 30;
constexpr int kPyramidObject = 1;
constexpr int kBodyObject = 2;
constexpr int kMergedObject = 3;

// The second point buffer: the body is built in it, the pyramid read into it to merge.
struct SecondObject {
  PointArray points{};
  std::int16_t pointCount = 0;
};
SecondObject second;

// The object index's element number gets the position (of a point count) and the colour
// and line settings now in force.
void IndexAs(int number, std::int32_t position) {
  LineSettingsType line;
  GetLineSettings(line);
  const ObjectIndexEntry entry{
      position, static_cast<std::uint8_t>(GetColor()), static_cast<std::int16_t>(line.lineStyle),
      static_cast<std::int16_t>(line.pattern), static_cast<std::int16_t>(line.thickness)};
  Seek(editorRecords.objectIndex, static_cast<std::int16_t>(number));
  PutCurrent(editorRecords.objectIndex, &entry);
}

// A figure drawn in copy mode, indexed at the end of the file and written there.
void DrawIndexAndWrite(const Point3D* points, std::int16_t n) {
  drawEdges(points, n, CopyPut);
  indexObject(framePos() + 2);
  writeObject3D(points, n);
}

// --- steps 13 to 15: pyramid and body of revolution ---

void DrawPyramid() {
  Pause();
  Glide(580, 307);
  ShortPause();
  markLineStyle(3);
  writeRecLineStyle(3, 1);
  Pause();
  Glide(40, 30);
  RunWindowSection();  // W12
  ShortPause();
  toggleToolHighlight(11);
  Pause();
  Glide(450, 100);
  Pause();
  SetEditorLine(3, NormWidth);
  RubberLines({{450, 100}}, 100, 0);
  RubberLines({{550, 100}, {450, 100}}, -80, -50);
  Pause();
  HidePointer();
  SetWriteMode(XORPut);
  Line(450, 100, 550, 100);
  Line(550, 100, 470, 50);
  Line(450, 100, 470, 50);
  Pause();
  SetWriteMode(CopyPut);
  pointBuffer.points[0] = {450, 100, 0};
  pointBuffer.points[1] = {550, 100, 0};
  pointBuffer.points[2] = {500, 100, 100};
  pointBuffer.points[3] = {500, 50, 50};
  pointBuffer.pointCount = 4;
  clearEdges();
  for (const auto& [i, j] : {std::pair{1, 2}, {3, 2}, {3, 1}, {1, 4}, {2, 4}, {3, 4}})
    setEdge(i, j);
  DrawIndexAndWrite(pointBuffer.points.data(), pointBuffer.pointCount);
  ShowPointer();
  Pause();
  ToolOff(11);
  RunWindowSection();  // W13
  Pause();
}

void ChooseColourAndSolidLine() {
  ChooseColour(410, 310, 11);
  Pause();
  Glide(580, 295);
  ShortPause();
  markLineStyle(1);
  SetEditorLine(1, NormWidth);
  writeRecLineStyle(1, 1);
  Pause();
}

void DrawBodyOfRevolution() {
  ToolOn(35, 150, 15);
  Pause();
  Glide(500, 150);
  Pause();
  // The axis line is stored in the point buffer and stays drawn; it is not written.
  RubberLines({{500, 150}}, 50, 50);
  StoreLine({500, 150}, {550, 200});
  Pause();
  ToolOff(15);
  Pause();
  ToolOn(40, 80, 13);
  Pause();
  Glide(550, 150);
  Pause();
  RubberLines({{550, 150}}, -30, 50);
  Pause();
  HidePointer();
  SetWriteMode(XORPut);
  Line(550, 150, 520, 200);
  SetWriteMode(CopyPut);
  Pause();
  second.points = pointBuffer.points;
  second.pointCount = 2;
  revolveProfile(550, 150, 0, 530, 200, 0, second.points.data(), 2, kBodySectors);
  second.pointCount = 2 * kBodySectors;
  DrawIndexAndWrite(second.points.data(), second.pointCount);
  ShowPointer();
  Pause();
  ToolOff(13);
  Pause();
}

// --- steps 16 to 18: merge, move, dynamics ---

// Opens "Объект" and takes an item, as steps 16 and 17 do.
void ObjectMenuItem(int item) {
  Glide(static_cast<std::int16_t>(HeaderX(3) + 10), 5);
  ShortPause();
  OpenObjectMenu();
  Pause();
  GlideToMenuItem(item);
  ShortPause();
  HighlightItem(item);
}

// Object 2's points followed by object 1's, object 1's edges renumbered after object 2's
// points, every x moved 10 to the left; drawn in XOR mode and indexed as object 3 at the
// end of the file, not written yet. The menu and the blinks leave the drawing state as the
// frame has it, so the merged object looks as the frame will replay it.
void MergeObjects() {
  PushGraphState();
  Pause();
  ObjectMenuItem(10);
  Pause();
  Pause();
  HidePointer();
  ClosePullDown();
  Pause();
  ReadIndexedObject(kBodyObject, pointBuffer.points.data(), pointBuffer.pointCount);
  BlinkFigure(pointBuffer.points.data(), pointBuffer.pointCount, GlideSteps() / 3);
  Pause();
  const EdgeBitmap bodyEdges = edgeBitmap;
  ReadIndexedObject(kPyramidObject, second.points.data(), second.pointCount);
  BlinkFigure(second.points.data(), second.pointCount, 4 * GlideSteps());
  std::vector<std::pair<int, int>> pyramidEdges;
  for (int i = 1; i < second.pointCount; ++i) {
    for (int j = i + 1; j <= second.pointCount; ++j) {
      if (hasEdge(i, j)) pyramidEdges.emplace_back(i, j);
    }
  }
  edgeBitmap = bodyEdges;
  PopGraphState();
  const int bodyPoints = pointBuffer.pointCount;
  for (int i = 0; i < second.pointCount; ++i) {
    pointBuffer.points[static_cast<std::size_t>(bodyPoints + i)] =
        second.points[static_cast<std::size_t>(i)];
  }
  pointBuffer.pointCount = static_cast<std::int16_t>(bodyPoints + second.pointCount);
  for (const auto& [i, j] : pyramidEdges) setEdge(bodyPoints + i, bodyPoints + j);
  for (int i = 0; i < pointBuffer.pointCount; ++i) {
    pointBuffer.points[static_cast<std::size_t>(i)].x -= 10;
  }
  seekFrame(frameSize());
  HidePointer();
  drawEdges(pointBuffer.points.data(), pointBuffer.pointCount, XORPut);
  indexObject(framePos() + 2);
  ShowPointer();
  RunWindowSection();  // W14
}

// The merged object follows the pointer's glide by (-250, 0), round(-250 / stepCount) at
// every step, and is written where it ends.
void MoveMergedObject() {
  PushGraphState();
  Pause();
  ObjectMenuItem(5);
  ShortPause();
  ClosePullDown();
  PopGraphState();
  Pause();
  const auto stepX = static_cast<std::int16_t>(roundHalfAway(-250.0 / GlideSteps()));
  Point3D* points = pointBuffer.points.data();
  const int n = pointBuffer.pointCount;
  GlideWith(-250, 0, [&](ScreenPoint, ScreenPoint) {
    drawEdges(points, n, XORPut);
    for (int i = 0; i < n; ++i) points[i].x = low16(points[i].x + stepX);
    drawEdges(points, n, XORPut);
  });
  WriteFigure();
}

// The dialog " Динамика ": three turns, three scales and the number of steps, preset
// with what the new frame's name box left in answerText. Its values are not read.
void RunDynamicsDialog() {
  Dialog dialog;
  Button ok, cancel;
  DialogInit(dialog, 200, 80, 1, csPanel, " Динамика "_cp, csPanel, "", csPanel);
  ButtonInit(ok, 50, 120, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
  ButtonInit(cancel, 140, 120, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, 3);
  struct Field {
    std::string_view label, value;
    std::int16_t y;
  };
  const Field fields[] = {
      {"Поворот вокруг оси X:"_cp, "0", 6},
      {"Поворот вокруг оси Y:"_cp, "0", 21},
      {"Поворот вокруг оси Z:"_cp, "0", 36},
      {"Масштаб по оси X:"_cp, "1", 51},
      {"Масштаб по оси Y:"_cp, "1", 66},
      {"Масштаб по оси Z:"_cp, "1", 81},
      {"Количество шагов:"_cp, answer.answerText, 96},
  };
  for (const Field& f : fields) {
    DialogAddField(dialog, 10, f.y, f.label, csPanelTitle, 10, f.value, csValue, false, realChars,
                   5, 20);
  }
  DialogAddButton(dialog, ok);
  DialogAddButton(dialog, cancel);
  script.scriptMode = true;
  script.scriptText = "_\t _1 _8 _0 _\t _3 _6 _0 gb1 p6000 mb1";
  DialogDraw(dialog);
  std::uint8_t key = 0;
  DialogRun(dialog, key);
  ButtonDone(ok);
  ButtonDone(cancel);
  DialogDone(dialog);
}

Point3D MeanPoint(const Point3D* points, int n) {
  double x = 0, y = 0, z = 0;
  for (int i = 0; i < n; ++i) {
    x += points[i].x;
    y += points[i].y;
    z += points[i].z;
  }
  return {low16(roundHalfAway(x / n)), low16(roundHalfAway(y / n)), low16(roundHalfAway(z / n))};
}

// The merged object turned by 180 degrees about y and 360 about z round its centre in
// stepCount div 2 + 1 steps; the shape the animation leaves is drawn, re-indexed as object
// 3 and written. No transform record is written.
void AnimateMergedObject() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(5) + 10), 5);
  ShortPause();
  OpenDynamicsMenu();
  Pause();
  GlideToMenuItem(3);
  ShortPause();
  HighlightItem(3);
  RunWindowSection();  // W15
  ShortPause();
  HidePointer();
  ClosePullDown();
  RunDynamicsDialog();
  ReadIndexedObject(kMergedObject, pointBuffer.points.data(), pointBuffer.pointCount);
  const Point3D centre = MeanPoint(pointBuffer.points.data(), pointBuffer.pointCount);
  Transform3D t;
  t.objectNumber = kMergedObject;
  t.rotY = std::numbers::pi;
  t.rotZ = 2 * std::numbers::pi;
  t.cx = centre.x;
  t.cy = centre.y;
  t.cz = centre.z;
  t.steps = static_cast<std::int16_t>(demo.stepCount / 2 + 1);
  animateTransform3D(t);
  drawEdges(pointBuffer.points.data(), pointBuffer.pointCount, CopyPut);
  seekFrame(frameSize());
  IndexAs(kMergedObject, framePos() + 2);
  WriteFigure();
  ShowPointer();
}

// --- step 19: the block move ---

void MoveBlock() {
  Pause();
  ToolOn(20, 240, 8);
  RunWindowSection();  // W16
  Pause();
  Glide(430, 40);
  Pause();
  SelectRectangle(130, 80);
  const bool held = allocBlock(430, 40, 560, 120);
  if (held) grabBlock(430, 40, 560, 120);
  Pause();
  // The block's corner keeps its offset from the pointer; every step puts it in XOR mode
  // where it was and where it goes, so the first put clears the place it was taken from.
  const std::int16_t offsetX = 430 - pointer.pointerX, offsetY = 40 - pointer.pointerY;
  ShowPointer();
  GlideWith(-360, 0, [&](ScreenPoint from, ScreenPoint to) {
    if (!held) return;
    putBlockClipped(static_cast<std::int16_t>(from.x + offsetX),
                    static_cast<std::int16_t>(from.y + offsetY), XORPut);
    putBlockClipped(static_cast<std::int16_t>(to.x + offsetX),
                    static_cast<std::int16_t>(to.y + offsetY), XORPut);
  });
  writeRecMoveBlock(430, 40, 560, 120, 70, 40);
  if (held) freeBlock();
  ShowPointer();
  Pause();
  ToolOff(8);
}

}  // namespace

void ResetFrameDesignerObjects() {
  second = SecondObject{};
}

void DrawObjectsInSpace() {
  DrawPyramid();
  ChooseColourAndSolidLine();
  DrawBodyOfRevolution();
  MergeObjects();
  MoveMergedObject();
  AnimateMergedObject();
  MoveBlock();
}
