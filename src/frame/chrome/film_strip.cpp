/*
 * Paints the strip from fixed pixel fields, where a changing value is refreshed by blanking its
 * field in black and writing white text over it. A full draw lays down the line and the label
 * boxes, then runs the four refreshers, which read the frame file's name, the view and the
 * pointer. The graphics state is saved and restored at each level, so the calls nest.
 */
#include "frame/chrome/film_strip.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "demo/pointer.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "types/cp866.h"

namespace {

struct LabelBox {
  int barX1, barX2, boxX1, boxX2, textX;
  std::string_view label;
};

// Codes 17 and 16 are triangles in the DOS character set; the closing 0 ends the string when it
// becomes a string_view.
constexpr char kLeftTriangles[] = {17, 17, 0};
constexpr char kRightTriangles[] = {16, 16, 0};
constexpr LabelBox kLabelBoxes[] = {
    {544, 569, 541, 572, 550, kLeftTriangles},
    {577, 602, 574, 605, 584, "^P"},
    {610, 635, 607, 638, 617, kRightTriangles},
};

// Every text of the strip: the built-in font at size 1, left/bottom, through the library.
void stripText() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, BottomText);
}

void clearField(int x1, int x2) {
  SetFillStyle(SolidFill, Black);
  Bar(x1, 339, x2, 347);
}

// The name part of a DOS path: after the last ':' or '\', before the last '.'.
std::string_view namePart(std::string_view path) {
  // The directory goes first, so a dot in it cannot cut the name: C:\A.B\PIC gives PIC, kept whole
  // as it has no dot.
  const std::size_t cut = path.find_last_of(":\\");
  if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
  return path.substr(0, path.find_last_of('.'));
}

}  // namespace

void drawFilmStrip() {
  PushGraphState();
  SetWriteMode(CopyPut);
  SetColor(White);
  SetFillStyle(SolidFill, White);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(0, 330, 639, 330);
  for (const LabelBox& box : kLabelBoxes) {
    Bar(box.barX1, 337, box.barX2, 346);
    Rectangle(box.boxX1, 334, box.boxX2, 349);
  }
  stripText();
  SetColor(Black);
  for (const LabelBox& box : kLabelBoxes) OutTextXY(box.textX, 347, box.label);
  SetColor(White);
  // The name must come before the captions, because its field is cleared up to x = 250 and the
  // scale caption starts at x = 200.
  filmStripName();
  filmStripCaptions();
  filmStripScale();
  filmStripCoordinates();
  PopGraphState();
}

void filmStripName() {
  PushGraphState();
  stripText();
  clearField(0, 250);
  SetColor(White);
  const std::string path = frameFileName();
  OutTextXY(10, 347, namePart(path));
  PopGraphState();
}

void filmStripCaptions() {
  PushGraphState();
  stripText();
  SetColor(White);
  OutTextXY(200, 347, "Масштаб="_cp);
  OutTextXY(350, 347, "X=");
  OutTextXY(450, 347, "Y=");
  PopGraphState();
}

void filmStripScale() {
  PushGraphState();
  stripText();
  SetColor(White);
  clearField(264, 349);
  char text[64];
  std::snprintf(text, sizeof text, "%3.3f", view.scale);
  // At most 8 characters, 64 pixels, stay inside the field; 12345.678 shows as 12345.67.
  OutTextXY(265, 347, std::string(text).substr(0, 8));
  PopGraphState();
}

void filmStripCoordinates() {
  if (statusBar.mapView) return;
  PushGraphState();
  stripText();
  SetColor(White);
  clearField(366, 449);
  clearField(466, 540);
  const auto x = low16(fixDiv(pointer.pointerX, view.scaleFixed) + view.originX);
  const auto worldY = low16(fixDiv(pointer.pointerY, view.scaleFixed) - view.originY);
  // World Y is flipped and stretched: 101 gives 350 - 131.3 = 218.7, shown as 218.
  const auto y = low16(truncTowardZero(350 - 1.3 * worldY));
  OutTextXY(367, 347, std::to_string(x));
  OutTextXY(467, 347, std::to_string(y));
  PopGraphState();
}

void showPauseWord() {
  PushGraphState();
  stripText();
  SetColor(Yellow);
  OutTextXY(100, 347, "Пауза"_cp);
  PopGraphState();
}

void clearPauseWord() {
  PushGraphState();
  // The word's five 8-pixel characters fill 100..139. They lie inside the name field, so redrawing
  // the name wipes them too.
  clearField(100, 140);
  PopGraphState();
}
