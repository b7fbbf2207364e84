/*
 * Paints the music editor's static screen from fixed pixel coordinates and later refreshes two
 * text lines on it. Opening stores page 0 on page 1 before anything is cleared, and closing copies
 * it back, so page 1 must stay untouched in between. The column heads, pitch columns, length
 * column and key legend are drawn in turn; the two text lines share one helper that clears their
 * strip before writing.
 */
#include "media/music_editor_screen.h"

#include <vector>

#include "dos/dos_drives.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "regions/page_copy.h"
#include "types/screen_rect.h"

namespace {

constexpr int kPitchButtons = 12;
constexpr int kLengthButtons = 6;
constexpr int kPitchColumnFill = 9;
constexpr int kLengthColumnFill = 3;
constexpr int kButtonFrame = 15;
constexpr int kPitchLabel = 11;
constexpr int kLegendKey = 13;
constexpr int kLegendText = 3;

void filledBox(const ScreenRect& r) {
  Bar(r.x1, r.y1, r.x2, r.y2);
  Rectangle(r.x1, r.y1, r.x2, r.y2);
}

// The strip over the columns and the three numbered boxes, outlined in the current colour.
void drawColumnHeads() {
  // No colour is set here, so the outlines and digits take whatever colour is current on entry.
  SetFillStyle(SolidFill, kPitchColumnFill);
  filledBox({30, 50, 170, 65});
  for (int i = 0; i < 3; ++i) {
    // The left edges 30, 80 and 130 are also those of the three pitch columns below.
    const int left = 30 + 50 * i;
    filledBox({left, 70, left + 40, 85});
    OutTextXY(left + 15, 75, std::string(1, static_cast<char>('1' + i)));
  }
}

// The first pitch column, then its picture put under the other two numbered boxes.
void drawPitchColumns() {
  SetFillStyle(SolidFill, kPitchColumnFill);
  Bar(30, 90, 70, 210);
  for (int k = 1; k <= kPitchButtons; ++k) {
    SetColor(kButtonFrame);
    // Neighbouring buttons share an edge: button 1 spans y 90 to 100, button 12 y 200 to 210,
    // where the fill ends.
    Rectangle(30, 80 + 10 * k, 70, 90 + 10 * k);
    SetColor(kPitchLabel);
    OutTextXY(40, 82 + 10 * k, pitchNames[static_cast<std::size_t>(k - 1)]);
  }
  // ImageSize must be given the same rectangle as GetImage, or the buffer would not fit the
  // picture. The copies land 50 and 100 pixels to the right, under boxes 2 and 3.
  std::vector<std::uint8_t> column(ImageSize(30, 90, 70, 220));
  GetImage(30, 90, 70, 220, column.data());
  PutImage(80, 90, column.data(), CopyPut);
  PutImage(130, 90, column.data(), CopyPut);
}

std::string lengthLabel(int k) {
  // The first and last names stand alone; the others become fractions, so k = 5 gives " 1/16".
  if (k == 1 || k == kLengthButtons)
    return std::string(lengthNames[static_cast<std::size_t>(k - 1)]);
  return " 1/" + std::string(lengthNames[static_cast<std::size_t>(k - 1)]);
}

void drawLengthColumn() {
  SetFillStyle(SolidFill, kLengthColumnFill);
  Bar(180, 90, 230, 210);
  SetColor(kButtonFrame);
  for (int k = 1; k <= kLengthButtons; ++k) {
    // Twice as tall as a pitch button: six rows of 20 pixels fill the same y 90 to 210 as twelve
    // rows of 10.
    Rectangle(180, 70 + 20 * k, 230, 90 + 20 * k);
    OutTextXY(185, 77 + 20 * k, lengthLabel(k));
  }
}

void drawKeyLegend() {
  static const std::string_view keys[] = {"F1", "F2", "F3", "F4", "F5", "F10"};
  static const std::string_view actions[] = {"- Загрузить"_cp,        "- Сохранить"_cp,
                                             "- Изменить каталог"_cp, "- Редактировать"_cp,
                                             "- Играть"_cp,           "- Выйти"_cp};
  for (int i = 0; i < 6; ++i) {
    SetColor(kLegendKey);
    OutTextXY(350, 50 + 30 * i, keys[i]);
    SetColor(kLegendText);
    OutTextXY(380, 50 + 30 * i, actions[i]);
  }
  SetColor(kButtonFrame);
}

// The rectangle cleared in colour 0 and a text written in the default font, left and top,
// with the caller's drawing attributes kept.
void showLine(const ScreenRect& cleared, int textX, int textY, int colour, std::string_view text) {
  PushGraphState();
  SetFillStyle(SolidFill, 0);
  Bar(cleared.x1, cleared.y1, cleared.x2, cleared.y2);
  SetColor(colour);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  OutTextXY(textX, textY, text);
  PopGraphState();
}

}  // namespace

std::string musicFilePath(std::string_view name) {
  std::string path = GetDir(0);
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path + "\\" + std::string(name);
}

void drawMusicEditorScreen() {
  ClearViewPort();
  drawColumnHeads();
  drawPitchColumns();
  drawLengthColumn();
  drawKeyLegend();
}

void showMusicFileName(std::string_view path) {
  showLine({34, 13, 600, 32}, 35, 25, 11, path);
}

void showPlayString(std::string_view playString) {
  showLine({10, 300, 600, 320}, 10, 300, 15, playString);
}

void openMusicEditorScreen() {
  CopyPage0ToPage1();
  SetLineStyle(SolidLn, 0, NormWidth);
  selectFont(0, HorizDir, 1);
  setTextJustify(LeftText, TopText);
  SetWriteMode(CopyPut);
  drawMusicEditorScreen();
}

void closeMusicEditorScreen() {
  ClearDevice();
  CopyPage1ToPage0();
}
