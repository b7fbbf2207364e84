// Scene 10: "Объект", "Справка": the current object's number, points, edges and fill
// ratio in an information box.

#include "scenes/scene_10_object_info.h"

#include "editor/menu_mockups.h"
#include "frame/format/edge_bitmap.h"
#include "frame/model/editor_records.h"
#include "frame/model/wireframe.h"
#include "regions/graph_state_stack.h"
#include "scenes/scene_numbers.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/answer_text.h"
#include "ui/button.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"
#include "ui/dialog.h"
#include "ui/dialog_run.h"

namespace {

// Point numbers start at 1 and j stays above i, so an edge is counted once and no point is paired
// with itself: n = 4 tests six pairs, n below 2 tests none.
int EdgeCount(int n) {
  int edges = 0;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) edges += hasEdge(i, j) ? 1 : 0;
  }
  return edges;
}

// Each value passes through answerText into its field, as the editor forms it there.
void AddInfoField(Dialog& dialog, std::int16_t y, std::string_view label, const std::string& value,
                  std::uint8_t width) {
  answer.answerText = value;
  DialogAddField(dialog, 10, y, label, csPanelTitle, 10, answer.answerText, csValue, true, anyChar,
                 width, width);
}

}  // namespace

// The number comes from the object index, the counts from the point buffer and the edge bitmap.
// They describe one object only while the index's current element is the one last read into the
// buffer.
ObjectInfo CurrentObjectInfo() {
  const int n = pointBuffer.pointCount;
  const int edges = EdgeCount(n);
  // Edges are measured against the pairs n points can form: 4 points give 6 pairs, so 3 edges show
  // as 50.0%. With 0 or 1 point there are no pairs, and the test below avoids dividing by zero.
  const double pairs = n * (n - 1) / 2.0;
  const double ratio = pairs > 0 ? edges / pairs * 100 : 0.0;
  return {std::to_string(editorRecords.objectIndex.currentIndex), std::to_string(n),
          std::to_string(edges), Fmt(ratio, 3, 1) + "%"};
}

void scene_object_info() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(3) + 15), 5);
  ShortPause();
  OpenObjectMenu();
  LongPause();
  Glide(static_cast<std::int16_t>(HeaderX(3) + 15), 164);
  Pause();
  Pause();
  HidePointer();
  MoveMenuHighlight(1, 11);
  Pause();
  Pause();
  ClosePullDown();
  const ObjectInfo info = CurrentObjectInfo();
  Dialog dialog;
  Button ok;
  DialogInit(dialog, 200, 100, 1, csPanel, " Справка "_cp, csPanel, "", csPanel);
  ButtonInit(ok, 50, 75, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
  AddInfoField(dialog, 6, "Номер объекта:"_cp, info.number, 3);
  AddInfoField(dialog, 21, "Число точек:"_cp, info.points, 3);
  AddInfoField(dialog, 36, "Число ребер:"_cp, info.edges, 5);
  // Six places, so that 100.0% keeps its percent sign.
  AddInfoField(dialog, 51, "Заполненность :"_cp, info.fillRatio, 6);
  DialogAddButton(dialog, ok);
  // The drawing state is saved before the box is drawn and put back after its run, so colours set
  // for the box do not carry over into later drawing.
  PushGraphState();
  script.scriptMode = true;
  // The closing carriage return is the key that ok is bound to.
  script.scriptText = "p6000 _\r";
  DialogDraw(dialog);
  std::uint8_t key = 0;
  DialogRun(dialog, key);
  PopGraphState();
  Pause();
  Pause();
  DialogDone(dialog);
  ButtonDone(ok);
  ShowPointer();
}
