/*
 * Lets the viewer edit the cursor step and the action delay in a modal dialog, and takes the
 * values over only when it ends with Enter. RunParametersDialog reaches the key poll through the
 * controlKeys hook set at start-up. It saves the graphics state and the pointer sprite round the
 * dialog.
 */
#include "engine/parameters_dialog.h"

#include <string>

#include "demo/control_keys.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "regions/graph_state_stack.h"
#include "types/cp866.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_run.h"

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kButtonDepth = 3;
constexpr std::uint8_t kFieldWidth = 5;
constexpr std::uint8_t kFieldMaxLen = 20;
constexpr std::uint8_t kFieldInset = 10;
constexpr std::uint8_t kLeastCursorStep = 2;

void AddNumberField(Dialog& dialog, std::int16_t y, std::string_view label, long value) {
  DialogAddField(dialog, 10, y, label, csPanelTitle, kFieldInset, std::to_string(value), csValue,
                 false, realChars, kFieldWidth, kFieldMaxLen);
}

// Fields are numbered in the order they were added. Text that does not convert leaves its setting
// alone. The step keeps only its low byte, so 300 becomes 44, and 256 becomes 0 and is then raised
// to 2.
void ApplyParameters(const Dialog& dialog) {
  if (const auto step = ConvertInteger(DialogFieldValue(dialog, 1))) {
    pacing.cursorStep = static_cast<std::uint8_t>(*step & 0xFF);
  }
  if (pacing.cursorStep < kLeastCursorStep) pacing.cursorStep = kLeastCursorStep;
  if (const auto delay = ConvertInteger(DialogFieldValue(dialog, 2))) {
    demo.actionDelay = static_cast<std::uint16_t>(*delay);
  }
  // The short delay follows as a whole tenth: 255 gives 25.
  demo.shortDelay = demo.actionDelay / 10;
}

}  // namespace

void RunParametersDialog(std::uint8_t& key) {
  PushGraphState();
  // The poll can open the dialog at any pacing point, with a scene's pointer on the screen;
  // it is put aside so that the dialog's own pointer and saved background stay right.
  const bool spriteWasShown = pointer.spriteShown;
  const std::int16_t spriteX = pointer.lastSpriteX, spriteY = pointer.lastSpriteY;
  if (spriteWasShown) EraseLastSprite();

  Dialog dialog;
  Button ok, cancel;
  DialogInit(dialog, 200, 100, 1, csPanel, " Параметры "_cp, csPanelTitle, "", csPanel);
  ButtonInit(ok, 50, 40, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, kButtonDepth);
  ButtonInit(cancel, 140, 40, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, kButtonDepth);
  AddNumberField(dialog, 6, "Количество шагов:"_cp, pacing.cursorStep);
  AddNumberField(dialog, 21, "Задержка:"_cp, demo.actionDelay);
  DialogAddButton(dialog, ok);
  DialogAddButton(dialog, cancel);
  DialogDraw(dialog);
  DialogRun(dialog, key);
  if (key == kEnter) ApplyParameters(dialog);
  ButtonDone(ok);
  ButtonDone(cancel);
  DialogDone(dialog);

  // The sprite returns after DialogDone, at its old tip, so DrawSprite saves the screen as the
  // dialog leaves it.
  if (spriteWasShown) DrawSprite(spriteX, spriteY);
  PopGraphState();
}

void InstallParametersDialog() {
  controlKeys.parametersDialog = RunParametersDialog;
}
