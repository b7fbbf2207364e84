/*
 * Runs the input loop of a drawn dialog through one DialogRunner per call. The edit fields are
 * copied into records of their own, and the focused line's text is worked on in line_; each pass
 * redraws that line if needed, loads it, shows the focus mark, waits for a key and applies it.
 * Clicks do not end the run directly: a cancel or a pressed button comes back as a key through the
 * BIOS buffer. The loop ends on Enter or Esc, and the records are written to the dialog's fields
 * only on Enter, before they are freed and the background is restored.
 */
#include "ui/dialog_run.h"

#include "bios/bios.h"
#include "demo/pointer.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "mouse/mouse.h"
#include "script/script.h"
#include "script/script_pointer.h"
#include "script/widget_context.h"
#include "ui/field_edit.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kGlyphHeight = 8;
constexpr int kNoKey = 1;
constexpr std::uint8_t kFocusColor = 15;

bool IsControlCharacter(int key) {
  return key == kKeyBackspace || key == kKeyTab || key == kKeyEnter || key == kKeyCtrlN ||
         key == kKeyShiftTab || key == kKeyCtrlY;
}

class DialogRunner {
 public:
  explicit DialogRunner(Dialog& dialog) : d_(dialog), header_(DialogHeaderOf(dialog)) {}

  std::uint8_t Run();

 private:
  // --- set-up and end ---
  void BuildEditLines();
  void PlacePointerOnFirstButton();
  void AcceptValues();

  // --- one pass ---
  void Pass();
  void RedrawFocusedLine();
  void ToggleFocusMark();
  void WaitForInput();
  void ReadRealInput();
  void ReadScriptInput();
  bool TakeWaitingKey();
  void ScriptClick(int mouseButton);
  void Click(int mouseButton, std::int16_t px, std::int16_t py);
  bool ClickEditLine(std::int16_t px, std::int16_t py);
  void HandleKey();
  void MoveFocus(int step);
  void EnterOnButton();

  // --- helpers ---
  bool EditFocused() const { return focus_ >= 1 && focus_ <= editCount_; }
  Button* FocusedButton() const;
  Button* ButtonNo(int i) const {
    return static_cast<Button*>(d_.buttons.ItemAt(static_cast<std::int16_t>(i)));
  }
  FieldEditState EditAt(int i) const;
  void PutEdit(int i, const FieldEditState& line);
  void LoadFocused();
  void StoreFocused();
  void GlideTo(std::int16_t x, std::int16_t y);

  Dialog& d_;
  // Copied at construction, so the dialog must have been drawn, and thereby placed, before.
  const DialogHeader header_;
  StrList edits_;
  int editCount_ = 0;
  int buttonCount_ = 0;
  // Counts the edit lines first and the buttons after them: with 3 lines and 2 buttons, 4 is
  // button 1.
  int focus_ = 1;
  LineEdit line_;
  int key_ = kNoKey;
  bool controlKey_ = false;
  // Set by Click for the current pass, so the Enter that a clicked button sends does not press the
  // focused button as well.
  bool buttonClicked_ = false;
};

FieldEditState DialogRunner::EditAt(int i) const {
  FieldEditState line{};
  edits_.GetBlock(&line, static_cast<std::int16_t>(i));
  return line;
}

void DialogRunner::PutEdit(int i, const FieldEditState& line) {
  edits_.ReplaceBlock(&line, static_cast<std::int16_t>(i), sizeof line);
}

Button* DialogRunner::FocusedButton() const {
  return focus_ > editCount_ ? ButtonNo(focus_ - editCount_) : nullptr;
}

void DialogRunner::LoadFocused() {
  if (EditFocused()) LoadWorkingText(line_, EditAt(focus_));
}

// Writes the working text back without its padding. It must run before focus_ changes, as it
// stores under the current number.
void DialogRunner::StoreFocused() {
  if (!EditFocused()) return;
  FieldEditState line = EditAt(focus_);
  line.text = TrimmedText(line_.text);
  PutEdit(focus_, line);
}

void DialogRunner::BuildEditLines() {
  const std::int16_t fields = static_cast<std::int16_t>(d_.items.Count() - 1);
  for (std::int16_t n = 1; n <= fields; ++n) {
    const DialogField f = DialogFieldAt(d_, n);
    if (f.width == 0) continue;
    FieldEditState line{};
    line.text = f.value;
    line.undoText = "";
    // The offsets 10 and 11 must equal the margins DialogDraw uses, or the box is redrawn beside
    // its first place.
    line.lineX = static_cast<std::int16_t>(header_.x + f.x + TextWidth(f.label) + 10);
    line.lineY = static_cast<std::int16_t>(header_.y + f.y + 11);
    line.colors = f.valueColors;
    line.fieldNo = static_cast<std::int16_t>(n + 1);
    line.width = f.width;
    line.maxLen = f.maxLen;
    line.allowed = f.allowed;
    line.textInset = f.textInset;
    line.readOnly = f.readOnly;
    edits_.AddBlock(&line, sizeof line);
  }
  editCount_ = edits_.Count();
  buttonCount_ = d_.buttons.Count();
}

void DialogRunner::PlacePointerOnFirstButton() {
  if (buttonCount_ == 0) return;
  const Button& b = *ButtonNo(1);
  const auto cx = static_cast<std::int16_t>(b.x + b.width / 2);
  const auto cy = static_cast<std::int16_t>(b.y + b.height / 2);
  if (script.scriptMode) {
    ShowScriptPointer(cx, cy);
  } else {
    SetMousePosition(cx, cy);
  }
}

// The focused line's box in its colours and the part of its text that the box shows.
void DialogRunner::RedrawFocusedLine() {
  const FieldEditState line = EditAt(focus_);
  const bool mouseShown = HideWidgetPointer();
  const int boxX = line.lineX + line.textInset;
  SetFillStyle(line.colors.pattern, line.colors.fill);
  Bar(boxX, line.lineY, boxX + kCellWidth * line.width, line.lineY + kGlyphHeight);
  SetColor(line.colors.ink);
  const std::string_view text = line.text.view();
  // scroll counts from 1: at scroll 4 a box of 3 cells shows "DEF" of "ABCDEFG". The test below is
  // needed because substr throws when from lies beyond the end.
  const auto from = static_cast<std::size_t>(line_.scroll - 1);
  if (from < text.size()) OutTextXY(boxX, line.lineY + 1, text.substr(from, line.width));
  ShowWidgetPointer(mouseShown);
}

// Two lines under the cursor's cell, or the outline of the focused button's face; drawn in
// XOR, so drawing it again takes it away.
void DialogRunner::ToggleFocusMark() {
  const bool mouseShown = HideWidgetPointer();
  SetWriteMode(XORPut);
  SetColor(kFocusColor);
  if (EditFocused()) {
    const FieldEditState line = EditAt(focus_);
    const int left = line.lineX + line.textInset + kCellWidth * (line_.cursor - 1);
    const int right = line.lineX + line.textInset + kCellWidth * line_.cursor;
    Line(left, line.lineY + 9, right, line.lineY + 9);
    Line(left, line.lineY + 10, right, line.lineY + 10);
  } else if (const Button* b = FocusedButton()) {
    const int x2 = b->x + b->width, y2 = b->y + b->height;
    Line(b->x, b->y, x2, b->y);
    Line(b->x, y2, x2, y2);
    // The sides leave out the corner pixels, which the horizontal lines have drawn; a second XOR
    // would erase them.
    if (y2 - b->y > 1) {
      Line(b->x, b->y + 1, b->x, y2 - 1);
      Line(x2, b->y + 1, x2, y2 - 1);
    }
  }
  SetWriteMode(CopyPut);
  ShowWidgetPointer(mouseShown);
}

bool DialogRunner::TakeWaitingKey() {
  Bios& bios = pc().bios();
  if (!bios.keyWaiting()) return false;
  const std::uint16_t word = bios.readKeyWord();
  // The low byte is the character, the high byte the scan code. The word 0x5000 gives key_ 80 with
  // controlKey_ set, while the letter P also gives 80 but without it.
  const int ch = word & 0xFF;
  controlKey_ = ch == 0;
  key_ = ch == 0 ? word >> 8 : ch;
  return true;
}

void DialogRunner::ReadRealInput() {
  while (key_ == kNoKey) {
    if (mouseAvailable) {
      std::uint16_t buttons = 0;
      std::int16_t mx = 0, my = 0;
      ReadMouse(buttons, mx, my);
      if (buttons != 0) {
        // Click may move the focus, and the XOR mark can be removed only where it was drawn, so it
        // goes before and comes back after.
        ToggleFocusMark();
        Click((buttons & 1) ? 1 : (buttons & 2) ? 2 : 0, mx, my);
        ToggleFocusMark();
      }
    }
    TakeWaitingKey();
  }
}

void DialogRunner::GlideTo(std::int16_t x, std::int16_t y) {
  GlideScriptPointer(script.scriptPointerX, script.scriptPointerY, x, y);
}

void DialogRunner::ScriptClick(int mouseButton) {
  ToggleFocusMark();
  HideWidgetPointer();
  Click(mouseButton, script.scriptPointerX, script.scriptPointerY);
  ShowWidgetPointer(false);
  ToggleFocusMark();
  TakeWaitingKey();
}

void DialogRunner::ReadScriptInput() {
  // A key that a button placed in the buffer during the last pass is read first.
  if (TakeWaitingKey()) return;
  while (key_ == kNoKey) {
    NextScriptToken(script.scriptToken, script.scriptArg1, script.scriptArg2);
    const std::string_view token = script.scriptToken.view();
    const std::int16_t arg1 = script.scriptArg1, arg2 = script.scriptArg2;
    // M moves by its arguments, MR goes to them: from (100, 50), 20 and -10 lead to (120, 40) with
    // M.
    if (token == "M") {
      GlideTo(static_cast<std::int16_t>(script.scriptPointerX + arg1),
              static_cast<std::int16_t>(script.scriptPointerY + arg2));
    } else if (token == "MR") {
      GlideTo(arg1, arg2);
    } else if (token == "MB") {
      ScriptClick(arg1);
    } else if (token == "GB") {
      if (arg1 < 1 || arg1 > buttonCount_) ScriptError();
      const Button& b = *ButtonNo(arg1);
      GlideTo(static_cast<std::int16_t>(b.x + b.width / 2),
              static_cast<std::int16_t>(b.y + b.height / 2));
    } else if (token == "P") {
      ScriptPause(arg1);
    } else if (token.size() == 2 && token[0] == '_') {
      // The cast keeps characters above 127 positive where char is signed, so HandleKey still
      // takes them as text.
      key_ = static_cast<std::uint8_t>(token[1]);
    } else if (token == "E") {
      key_ = kKeyEsc;
    }
  }
}

void DialogRunner::WaitForInput() {
  key_ = kNoKey;
  controlKey_ = false;
  buttonClicked_ = false;
  if (script.scriptMode) {
    ReadScriptInput();
  } else {
    ReadRealInput();
  }
  controlKey_ = controlKey_ || IsControlCharacter(key_);
}

bool DialogRunner::ClickEditLine(std::int16_t px, std::int16_t py) {
  for (int i = 1; i <= editCount_; ++i) {
    const FieldEditState line = EditAt(i);
    const int boxX = line.lineX + line.textInset;
    if (!InRange(px, boxX, boxX + kCellWidth * line.width) ||
        !InRange(py, line.lineY, line.lineY + kGlyphHeight))
      continue;
    StoreFocused();
    line_.scroll = 1;
    focus_ = i;
    LoadFocused();
    // A click 17 pixels into the box gives 17 / 8 + 1 = cell 3.
    line_.cursor = (px - boxX) / kCellWidth + 1;
    return true;
  }
  return false;
}

// A click outside the panel or with the right button cancels; a left click focuses the
// edit line under it or presses the buttons under it.
void DialogRunner::Click(int mouseButton, std::int16_t px, std::int16_t py) {
  FlushInput();
  const bool inside =
      InRange(px, header_.x, header_.x + d_.width) && InRange(py, header_.y, header_.y + d_.height);
  if (!inside || mouseButton == 2) {
    pc().bios().stuffKeyWord(kEscKeyWord);
    return;
  }
  if (mouseButton != 1 || ClickEditLine(px, py)) return;
  for (int i = 1; i <= buttonCount_; ++i) {
    Button& b = *ButtonNo(i);
    if (!ButtonHit(b, px, py)) continue;
    ButtonPress(b);
    ButtonRelease(b);
    d_.lastButton = static_cast<std::int16_t>(i);
    buttonClicked_ = true;
  }
}

void DialogRunner::MoveFocus(int step) {
  const int positions = editCount_ + buttonCount_;
  if (positions == 0) return;
  StoreFocused();
  line_.cursor = line_.scroll = 1;
  // Wraps at both ends; adding positions keeps the left side from going negative. With 5
  // positions, +1 from 5 gives 10 % 5 + 1 = 1, and -1 from 1 gives 4 % 5 + 1 = 5.
  focus_ = (focus_ - 1 + step + positions) % positions + 1;
  line_.fresh = true;
}

// On an edit line this does nothing, so Enter stays in key_ and ends the run. On a button the run
// ends at once only if the button's own key is Enter; otherwise the loop goes on and the button's
// key is read from the buffer in the next pass.
void DialogRunner::EnterOnButton() {
  Button* b = FocusedButton();
  if (buttonClicked_ || !b) return;
  d_.lastButton = static_cast<std::int16_t>(focus_ - editCount_);
  const bool mouseShown = HideWidgetPointer();
  ButtonPress(*b);
  ButtonRelease(*b);
  ShowWidgetPointer(mouseShown);
  const bool endsRun = b->pressKey == kEnterKeyWord || b->pressKey == 0x000D;
  key_ = endsRun ? kKeyEnter : kNoKey;
}

void DialogRunner::HandleKey() {
  line_.windowOnly = false;
  const int focusBefore = focus_;
  if (controlKey_) {
    switch (key_) {
      case kKeyTab:
      case kKeyDown:
        MoveFocus(+1);
        break;
      case kKeyShiftTab:
      case kKeyUp:
        MoveFocus(-1);
        break;
      case kKeyIns:
        line_.insertMode = !line_.insertMode;
        break;
      case kKeyEnter:
        EnterOnButton();
        break;
      default:
        if (EditFocused()) {
          FieldEditState line = EditAt(focus_);
          EditLineKey(line_, line, key_);
          // EditLineKey may have changed undoText, so the record is put back before StoreFocused
          // below reads it again.
          PutEdit(focus_, line);
        }
        break;
    }
  } else if (key_ > 31 && EditFocused()) {
    TypeIntoLine(line_, EditAt(focus_), static_cast<std::uint8_t>(key_));
  }
  // After a change of focus line_ still holds the old line's text, which must not be stored in the
  // new one; the next pass loads the right text.
  if (EditFocused() && focus_ == focusBefore) StoreFocused();
}

void DialogRunner::Pass() {
  ShowWidgetPointer(true);
  if (EditFocused() && !line_.windowOnly) RedrawFocusedLine();
  LoadFocused();
  ToggleFocusMark();
  if (script.scriptMode) ScriptPause(script.scriptPause);
  WaitForInput();
  // Has to come before HandleKey, which can move the cursor or the focus and so the place of the
  // mark.
  ToggleFocusMark();
  HandleKey();
}

void DialogRunner::AcceptValues() {
  for (int i = 1; i <= editCount_; ++i) {
    const FieldEditState line = EditAt(i);
    const std::int16_t n = static_cast<std::int16_t>(line.fieldNo - 1);
    DialogField f = DialogFieldAt(d_, n);
    f.value = TrimmedText(line.text.view().substr(0, line.maxLen));
    DialogPutField(d_, n, f);
  }
}

std::uint8_t DialogRunner::Run() {
  AttachMouseHandler();
  ShowMouseSprite();
  if (script.scriptMode) {
    RequireScriptText();
    UpcaseScriptLetters();
  }
  FlushInput();
  EnterWidgetContext();
  if (!script.scriptMode) HideMouseSprite();
  BuildEditLines();
  if (d_.hasMemory) {
    focus_ = d_.memFocus;
    line_.cursor = d_.memCursor;
    line_.scroll = d_.memScroll;
    // With a remembered cursor the first typed character edits the text instead of replacing it.
    line_.fresh = false;
  }
  PlacePointerOnFirstButton();
  do {
    Pass();
  } while (key_ != kKeyEnter && key_ != kKeyEsc);
  if (key_ == kKeyEnter) AcceptValues();
  edits_.Done();
  HideWidgetPointer();
  if (d_.saveUnder && d_.saved) {
    RegionRestore(d_.region, header_.x, header_.y);
    // Keeps DialogDone from restoring the same background again.
    d_.saved = false;
  }
  LeaveWidgetContext();
  FlushInput();
  if (d_.rememberCursor) {
    d_.hasMemory = true;
    d_.memCursor = static_cast<std::uint8_t>(line_.cursor);
    d_.memScroll = static_cast<std::uint8_t>(line_.scroll);
    d_.memFocus = static_cast<std::uint8_t>(focus_);
  }
  HideWidgetPointer();
  DetachMouseHandler();
  return static_cast<std::uint8_t>(key_);
}

}  // namespace

void DialogRun(Dialog& dialog, std::uint8_t& key) {
  DialogRunner runner(dialog);
  key = runner.Run();
}
