/*
 * Builds, runs and removes small question boxes. On the graphics screen the error, input-line and
 * yes/no boxes share one dialog and its buttons in boxes: they set it up, add a label or field,
 * run it until Enter or Esc, and close it, so one of them must not open while another is up.
 * MessageBox takes the same path with a dialog and button of its own. TextInputBox works on the
 * text screen instead: it saves the area, window and cursor, leaves editing or waiting to the
 * hooks, and puts them back.
 */
#include "ui/boxes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "demo/pointer.h"
#include "mouse/mouse.h"
#include "textkit/screen_areas.h"
#include "textkit/text_output.h"
#include "textkit/text_windows.h"
#include "types/cp866.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"
#include "ui/dialog_run.h"

BoxState boxes;
TextInputHooks textInputHooks;

namespace {

// Only a starting place, replaced when the dialog is centred.
constexpr std::int16_t kBoxX = 200;
constexpr std::int16_t kBoxY = 100;
constexpr std::uint8_t kBoxFrame = 1;      // two frame lines
constexpr std::uint8_t kMessageFrame = 0;  // one frame line
constexpr std::uint8_t kButtonDepth = 3;
constexpr std::uint8_t kTextInset = 10;
constexpr std::uint8_t kInputMaxLen = 80;
constexpr std::size_t kErrorMessageMax = 80;

// The text-screen input box.
constexpr BorderChars kDoubleFrame{201, 187, 200, 188, 205, 186};  // ╔ ╗ ╚ ╝ ═ ║
constexpr int kTextBoxTop = 10;
constexpr int kTextBoxLine = 11;
constexpr int kTextBoxBottom = 12;
constexpr int kTextBoxSaved = 13;  // the row below the frame is saved and put back too
constexpr int kScreenMiddle = 40;
constexpr std::size_t kTextBoxTextMax = 80;
constexpr std::size_t kTextBoxFitMax = 74;  // prompt and width that keep the box on the screen
constexpr std::size_t kTextBoxTitleMax = 76;
constexpr std::uint8_t kTextBoxFrameAttr = 0x7F;
constexpr std::uint8_t kTextBoxPromptAttr = 0x70;
constexpr std::uint8_t kTextBoxFieldAttr = 0x38;
constexpr std::uint8_t kTextBoxBackground = 7;

std::string Padded(std::string_view title) {
  return " " + std::string(title) + " ";
}

// The key word goes out on the way down and none on release (0). Its low byte is the key the run
// reports: 0x1C0D gives 13, 0x011B gives 27.
void InitBoxButton(Button& button, std::int16_t x, std::int16_t y, std::string_view caption,
                   std::uint16_t pressKey) {
  ButtonInit(button, x, y, caption, csButton, csButton, pressKey, 0, nullptr, kButtonDepth);
}

// A read-only field of width 0, so it shows the label alone and takes no input, yet still counts
// in the field numbering.
void AddLabel(Dialog& dialog, std::int16_t x, std::int16_t y, std::string_view label,
              const ColorSet& colors) {
  DialogAddField(dialog, x, y, label, colors, kTextInset, "", colors, true, CharSet{}, 0, 0);
}

// Draws and runs boxDialog with its buttons, then removes it; the run's key.
std::uint8_t RunBoxDialog(int buttonCount) {
  Dialog& d = boxes.boxDialog;
  DialogAddButton(d, boxes.boxButton1);
  if (buttonCount > 1) DialogAddButton(d, boxes.boxButton2);
  DialogDraw(d);
  std::uint8_t key = 0;
  DialogRun(d, key);
  return key;
}

// buttonCount must match the one given to RunBoxDialog. The dialog does not own its buttons, so
// each is released separately.
void CloseBoxDialog(int buttonCount) {
  DialogDone(boxes.boxDialog);
  ButtonDone(boxes.boxButton1);
  if (buttonCount > 1) ButtonDone(boxes.boxButton2);
}

// The demo pointer is hidden before DialogDraw saves the background; otherwise its sprite would be
// saved too and painted back on closing.
void InitBoxDialog(std::string_view title) {
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  DialogInit(boxes.boxDialog, kBoxX, kBoxY, kBoxFrame, csPanel, title, csPanel, "", csPanel);
}

}  // namespace

void ResetBoxes() {
  // The dialog's lists cannot be assigned; the state is built again in place.
  std::destroy_at(&boxes);
  std::construct_at(&boxes);
  textInputHooks = TextInputHooks{};
}

// The key is only returned; boxKey keeps the value of the last input-line or yes/no box.
std::uint8_t ErrorBox(std::string_view message) {
  InitBoxDialog(" Ошибка "_cp);
  InitBoxButton(boxes.boxButton1, 50, 30, "  Ok  ", kEnterKeyWord);
  AddLabel(boxes.boxDialog, 10, 6, message.substr(0, kErrorMessageMax), csPanelTitle);
  const std::uint8_t key = RunBoxDialog(1);
  CloseBoxDialog(1);
  return key;
}

void InputLineBox(std::string_view title, std::string_view prompt, PStr<255>& text,
                  std::uint8_t width) {
  InitBoxDialog(Padded(title));
  InitBoxButton(boxes.boxButton1, 0, 30, "  Ok  ", kEnterKeyWord);
  InitBoxButton(boxes.boxButton2, 0, 30, "Cancel", kEscKeyWord);
  DialogAddField(boxes.boxDialog, 10, 6, prompt, csPanelTitle, kTextInset, text, csValue, false,
                 anyChar, width, kInputMaxLen);
  boxes.boxKey = RunBoxDialog(2);
  // Read before CloseBoxDialog frees the items. Prompt and edit line are one field, hence number
  // 1.
  text = DialogFieldValue(boxes.boxDialog, 1);
  // Esc also discards the text passed in. A caller that must tell Esc from an accepted empty line
  // checks boxKey, 27 or 13.
  if (boxes.boxKey == 27) text = "";
  CloseBoxDialog(2);
}

bool YesNoBox(std::string_view title, std::string_view prompt) {
  InitBoxDialog(Padded(title));
  InitBoxButton(boxes.boxButton1, 0, 30, "  Да  "_cp, kEnterKeyWord);
  InitBoxButton(boxes.boxButton2, 100, 30, " Нет "_cp, kEscKeyWord);
  AddLabel(boxes.boxDialog, 10, 6, " " + std::string(prompt), csPanelTitle);
  boxes.boxKey = RunBoxDialog(2);
  CloseBoxDialog(2);
  return boxes.boxKey == 13;
}

// Leaves boxDialog and boxKey untouched, as its dialog and button are local.
void MessageBox(std::string_view title, std::string_view text) {
  Dialog dialog;
  Button button;
  DialogInit(dialog, 0, 0, kMessageFrame, csPanel, Padded(title), csPanelTitle, "", csPanel);
  int lines = 0;
  for (;;) {
    // "A\B" puts A at y 5 and B at y 15, and the button then goes to y 35. Without a further "\"
    // the rest of the text is the last line; empty text still gives one empty line.
    const std::size_t split = text.find('\\');
    AddLabel(dialog, 10, static_cast<std::int16_t>(10 * lines + 5), text.substr(0, split), csPanel);
    ++lines;
    if (split == std::string_view::npos) break;
    text.remove_prefix(split + 1);
  }
  ButtonInit(button, 10, static_cast<std::int16_t>(10 * lines + 15), "  Да  "_cp, csButton,
             csButton, kEnterKeyWord, 0, nullptr, kButtonDepth);
  button.pressDelay = 5;
  DialogAddButton(dialog, button);
  DialogDraw(dialog);
  std::uint8_t key = 0;
  DialogRun(dialog, key);
  ButtonDone(button);
  DialogDone(dialog);
}

namespace {

struct TextBoxColumns {
  int left;
  int right;
};

// Columns count from 1. A prompt of 5 with a field of 20 gives 28 to 56: 27 columns inside, a
// blank on either side of the 25. A title that needs more room sets the width instead. A sum of 74
// ends at column 80, as does a title of 76.
TextBoxColumns PlaceTextBox(std::size_t titleLength, std::size_t promptLength, int width) {
  const int title = static_cast<int>(std::min(titleLength, kTextBoxTitleMax));
  const int prompt = static_cast<int>(promptLength);
  if (title > prompt + width + 1) {
    const int left = kScreenMiddle - title / 2;
    return {left, left + title + 2};
  }
  const int left = kScreenMiddle - (prompt + width) / 2;
  return {left, left + prompt + width + 3};
}

}  // namespace

void TextInputBox(std::string_view title, std::string_view prompt, PStr<255>& text,
                  std::uint8_t width) {
  // Off until the area is restored, so that the mouse cursor is not saved with the screen.
  MouseCursorOff();
  const int fieldWidth = static_cast<int>(std::min<std::size_t>(width, kTextBoxFitMax));
  const std::size_t room = kTextBoxFitMax - static_cast<std::size_t>(fieldWidth) - (fieldWidth > 0);
  std::string shown(prompt.substr(0, std::min(kTextBoxTextMax, room)));
  if (fieldWidth > 0) shown += ">";
  const TextBoxColumns box = PlaceTextBox(title.size(), shown.size(), fieldWidth);

  SavedScreenArea under;
  SaveScreenArea(under, box.left, kTextBoxTop, box.right, kTextBoxSaved);
  DrawTextFrame(box.left, kTextBoxTop, box.right, kTextBoxBottom, kDoubleFrame, kTextBoxFrameAttr,
                title, kTextBoxFrameAttr);
  // Taken before SetTextWindow changes the window and the colours that follow.
  const TextKitState outer = textKit;
  const int outerColumn = CursorColumn(), outerRow = CursorRow();
  SetTextWindow(box.left + 1, kTextBoxLine, box.right - 1, kTextBoxLine);
  SetTextBackground(kTextBoxBackground);
  ClearWindow();
  if (fieldWidth > 0) {
    SetTextColor(1);
    SetTextBackground(3);
    // Window column 1 stays blank and the prompt starts at 2, so a prompt of 6 puts the field at
    // column 8. Only the field is painted here; the prompt is handed to editLine.
    MoveCursor(static_cast<int>(shown.size()) + 2, 1);
    WriteText(std::string(static_cast<std::size_t>(fieldWidth), ' '));
    ShowUnderlineCursor();
    if (textInputHooks.editLine)
      textInputHooks.editLine(shown, 1, 1, static_cast<std::uint8_t>(fieldWidth + 1),
                              kTextBoxTextMax, kTextBoxPromptAttr, kTextBoxFieldAttr, text);
    HideTextCursor();
  } else {
    // Placed by screen row and column, unlike MoveCursor above, which counts from the window's
    // corner.
    WriteAt(" " + shown, kTextBoxLine, box.left + 1, kTextBoxPromptAttr);
    if (textInputHooks.waitForUser) textInputHooks.waitForUser();
  }
  // The outer window must be back before MoveCursor, since the saved cursor position is relative
  // to it.
  textKit = outer;
  MoveCursor(outerColumn, outerRow);
  RestoreScreenArea(under);
  MouseCursorOn();
}
