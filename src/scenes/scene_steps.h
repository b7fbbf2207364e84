#pragma once
// The steps the scenes are made of: the three pauses, glides of the demo pointer, the
// common menu step, figures that follow the pointer like a rubber band, two-point lines
// and figures written into the current frame, blinking objects and replaying the frame.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "frame/format/frame_records.h"
#include "media/sub_menu.h"

// --- pacing and the pointer ---
// stepCount as the glides take it: a value above 32767 counts as negative, so nothing that
// goes by steps or counts in steps moves.
std::int16_t GlideSteps();
void Pause();
void ShortPause();
void LongPause();
// Glides the demo pointer to (x, y) in stepCount steps.
void Glide(std::int16_t x, std::int16_t y);
void ShowPointer();
void HidePointer();
// The x of a menu header (1..7) on the bar.
std::int16_t HeaderX(int header);

// --- the editor's palette and tools ---
// Colour chosen from the palette: the pointer goes to its swatch, the pattern swatches
// take the colour, the record is written and the colour becomes the drawing colour.
void ChooseColour(std::int16_t swatchX, std::int16_t swatchY, int colour);
// Glide onto a tool cell, short pause, highlight it; ToolOff removes the highlight.
void ToolOn(std::int16_t cellX, std::int16_t cellY, int tool);
void ToolOff(int tool);
// The editor's line style: pattern 1..4 of the line-style swatches, thickness 1 or 3.
void SetEditorLine(int pattern, int thickness);

// --- menus ---
// Opens the pull-down of header 2..7.
void OpenMenu(int header);
// The highlight moved from item 1 to item, with the pointer taken off around it.
void HighlightItem(int item);
// The common menu step: pause, glide onto the header's name (header x + dx, 5), short
// pause, open the pull-down, long pause, glide to the item, two pauses, highlight it,
// pause, close. The item's action is the caller's.
void MenuStep(int header, int item, std::int16_t dx = 10);
struct ScreenPoint {
  std::int16_t x, y;
};
// The same with the glide into the pull-down going to a fixed point on the item.
void MenuStepTo(int header, int item, std::int16_t dx, ScreenPoint onItem);

// The small box of three items beside the "Спецсредства" pull-down, opened at top with
// item 1 highlighted: pause, glide onto the chosen item at (box left + 10, itemY), short
// pause, the pointer taken off, the highlight moved to the item, and the box and the
// pull-down closed. The pointer stays off.
void SubMenuStep(std::int16_t top, const SubMenuItems& items, int item, std::int16_t itemY);

// --- figures that follow the pointer ---
// Moves the demo pointer by (dx, dy) in stepCount steps, the increments accumulated in
// real arithmetic and rounded. At every step the pointer is taken off, follow(from, to)
// redraws whatever goes with it, and the pointer is shown at the new place.
void GlideWith(double dx, double dy, const std::function<void(ScreenPoint, ScreenPoint)>& follow);
// A figure drawn by figure(pointer) in XOR mode follows the pointer: drawn at the start,
// then at every step erased at the old place and drawn at the new one. It stays drawn.
void RubberGlide(double dx, double dy, const std::function<void(ScreenPoint)>& figure);
// Rubber lines from fixed anchors to the pointer in XOR mode.
void RubberLines(std::initializer_list<ScreenPoint> anchors, double dx, double dy);
// A rubber rectangle anchored at the pointer's place, drawn in XOR mode in the current
// colour and line style; it stays drawn.
void RubberRectangle(double dx, double dy);

// The block tool's dotted selection rectangle in colour 15 from the pointer by (dx, dy),
// erased again at the end; the pointer stays off.
void SelectRectangle(double dx, double dy);

// --- frame records ---
// The world point of a screen point at the pointer's depth.
Point3D WorldPoint(std::int16_t sx, std::int16_t sy);
// The point buffer holds the line from a to b (world points of the screen points) as a
// two-point figure with the edge 1-2.
void StoreLine(ScreenPoint a, ScreenPoint b);
// Writes the point buffer as RecObject3D at the file's position.
void WriteFigure();
// The line drawn in copy mode, stored and written.
void DrawAndWriteLine(ScreenPoint a, ScreenPoint b);

// --- objects and frames ---
// Draws the figure in XOR mode and erases it again, times times, 10 ms apart.
void BlinkFigure(const Point3D* points, int n, int times);
// Reads wireframe object number (1-based) of the object index into points, with its
// colour and line settings made current; the element becomes the index's current one.
void ReadIndexedObject(int number, Point3D* points, std::int16_t& n);
// The colour and line settings of the index's current element made current.
void UseCurrentObjectStyle();
// Plays the open frame file as the editor redraws it.
void ReplayFrame();
// Writes the view into the frame's header, replays the frame and shows the scale.
void RewriteHeaderAndReplay();
