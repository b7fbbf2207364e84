// Scene 11: "Параметры", "Размер шрифта": the character size dialog, then a sample "Aa"
// growing inside a second dialog, its size counted in the dialog's size box.

#include "editor/menu_mockups.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "frame/frame_player.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "scenes/scene_numbers.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/button.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"
#include "ui/dialog.h"
#include "ui/dialog_run.h"

namespace {

constexpr int kSampleFont = 1;

void OpenFontSizeItem() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(4) + 10), 5);
  ShortPause();
  ShortPause();
  OpenParametersMenu();
  LongPause();
  Glide(static_cast<std::int16_t>(HeaderX(4) + 10), 192);
  Pause();
  Pause();
  HidePointer();
  MoveMenuHighlight(1, 13);
  ClosePullDown();
  Pause();
}

// " Изменение размера символа ": the entered size is not used.
void RunCharacterSizeDialog() {
  Dialog dialog;
  Button ok, cancel, ombrix;
  DialogInit(dialog, 200, 100, 1, csPanel, " Изменение размера символа "_cp, csPanel, "", csPanel);
  ButtonInit(ok, 50, 60, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
  ButtonInit(cancel, 140, 60, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, 3);
  ButtonInit(ombrix, 230, 60, "Ombrix", csButton, csButton, kEscKeyWord, 0, nullptr, 3);
  DialogAddField(dialog, 10, 6, "Размер символа:"_cp, csPanelTitle, 10, Fmt(player.textSize, 3, 2),
                 csValue, false, realChars, 10, 20);
  DialogAddButton(dialog, ok);
  DialogAddButton(dialog, cancel);
  DialogAddButton(dialog, ombrix);
  script.scriptMode = true;
  script.scriptText = "D30 m180,0 p6000 mb1 _\r";
  DialogDraw(dialog);
  std::uint8_t key = 0;
  DialogRun(dialog, key);
  DialogDone(dialog);
  ButtonDone(ok);
  ButtonDone(cancel);
  ButtonDone(ombrix);
}

void SetPanelFill(std::uint8_t fill) {
  csPanel.fill = fill;
  csPanelTitle.fill = fill;
}

// One size of the sample: "Aa" at ratio k : 10 in the sample area, and the ratio in the
// size box of "Размер шрифта:".
void DrawSample(int k, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  setCharRatio(k, 10, k, 10);
  Bar(0, 0, 300, 300);
  outTextStroked(width / 2, (height + 3) / 2, "Aa");
  ViewPortType sampleArea;
  GetViewSettings(sampleArea);
  // The size box is written with the library's own 8x8 font, which the graphics-state
  // stack gives back; the sample's stroked font stays loaded for the next size.
  PushGraphState();
  SetViewPort(x, y, x + 100, y + 100, ClipOff);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetFillStyle(SolidFill, LightGray);
  SetTextJustify(LeftText, TopText);
  Bar(140, 17, 190, 25);
  SetColor(0);
  OutTextXY(140, 18, Fmt(k / 10.0, 3, 1));
  SetViewPort(sampleArea.x1, sampleArea.y1, sampleArea.x2, sampleArea.y2, sampleArea.clip);
  PopGraphState();
  ShortPause();
}

// " Шрифт ", drawn and not run: the sample grows in its lower part.
void ShowGrowingSample() {
  SetPanelFill(LightGray);
  Dialog dialog;
  DialogInit(dialog, 200, 100, 1, csPanel, " Шрифт "_cp, csPanel, "", csPanel);
  DialogAddField(dialog, 10, 6, "Размер шрифта:"_cp, csPanelTitle, 10, "2.0", csValue, false,
                 realChars, 5, 20);
  DialogAddField(dialog, 10, 200, std::string(36, ' '), csPanelTitle, 10, "0", csValue, false,
                 realChars, 0, 20);
  DialogDraw(dialog);
  std::int16_t x = 0, y = 0, width = 0, height = 0;
  DialogRect(dialog, x, y, width, height);
  selectFont(kSampleFont, 0, 1);
  setTextJustify(CenterText, CenterText);
  SetColor(15);
  SetFillStyle(SolidFill, LightGray);
  SetViewPort(x + 7, y + 30, x + width - 7, y + height - 10, ClipOn);
  // The ratio k : 10 from 2.0 to 10.0 in steps of 0.5: seventeen sizes.
  for (int k = 20; k <= 100; k += 5) DrawSample(k, x, y, width, height);
  SetViewPort(0, 0, 639, 349, ClipOff);
  Pause();
  DialogDone(dialog);
  SetPanelFill(Cyan);
}

}  // namespace

void scene_font_size() {
  player.textSize = 2.0;
  OpenFontSizeItem();
  RunCharacterSizeDialog();
  ShowGrowingSample();
  ShowPointer();
  selectFont(0, 0, 1);
}
