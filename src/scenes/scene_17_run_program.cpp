// Scene 17: "Окна", "Создать активное окно": the window's place marked with a rubber
// rectangle, the program chosen in the file selector (cancelled), its arguments typed in a
// dialog, and the window's icon drawn. Nothing is written into the frame.

#include <string>

#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/object_icons.h"
#include "frame/model/frame_objects.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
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
#include "ui/file_selector.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr std::int16_t kIconX = 100;
constexpr std::int16_t kIconY = 50;

void OpenItem() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(6) + 10), 5);
  ShortPause();
  OpenWindowsMenu();
  LongPause();
  GlideToMenuItem(1);
  Pause();
  Pause();
  HidePointer();
  MoveMenuHighlight(1, 1);
  ClosePullDown();
  ShowPointer();
  Pause();
}

// The place marked, the rectangle erased again; the pointer stays off.
void MarkPlace() {
  Glide(kIconX, kIconY);
  PushGraphState();
  SetWriteMode(XORPut);
  SetColor(12);
  SetLineStyle(SolidLn, 0, NormWidth);
  HidePointer();
  RunWindowSection();
  RubberRectangle(350, 200);
  Pause();
  HidePointer();
  SetWriteMode(XORPut);
  Rectangle(kIconX, kIconY, pointer.pointerX, pointer.pointerY);
  PopGraphState();
}

// " Активное окно ": the program's arguments; the command becomes the program, a blank
// and the arguments, in answerText.
void AskArguments() {
  Dialog dialog;
  Button ok, cancel;
  DialogInit(dialog, 200, 100, 1, csPanel, " Активное окно "_cp, csPanel, "", csPanel);
  DialogAddField(dialog, 10, 6, "Аргументы программы:"_cp, csPanelTitle, 10, "", csValue, false,
                 anyChar, 20, 80);
  ButtonInit(ok, 50, 26, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
  ButtonInit(cancel, 140, 26, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, 3);
  DialogAddButton(dialog, ok);
  DialogAddButton(dialog, cancel);
  script.scriptText = "_c _: _\\ _c _o _m _m _a _n _d p3000 _\r";
  DialogDraw(dialog);
  std::uint8_t key = 0;
  DialogRun(dialog, key);
  answer.answerText = answer.answerText.str() + " " + DialogFieldValue(dialog, 1).str();
  ButtonDone(ok);
  ButtonDone(cancel);
  DialogDone(dialog);
}

}  // namespace

void scene_run_program() {
  OpenItem();
  MarkPlace();
  script.scriptMode = true;
  script.scriptText = "p3000 _\033";
  answer.answerText = FileSelect("*.exe,*.com,*.bat", true, "Имя программы"_cp, "");
  AskArguments();
  ActiveWindow& window = frameObjects.activeWindow;
  window.head.placedScale = 1.0;
  const Point3D place = WorldPoint(kIconX, kIconY);
  window.head.x = place.x;
  window.head.y = place.y;
  window.command = answer.answerText.view();
  drawActiveWindowIcon(window);
  ShowPointer();
}
