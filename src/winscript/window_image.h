#pragma once
// The window picture: the shadow rectangle, the body with its frame and the text lines in
// the graphics library's small stroked font, built off screen at the top-left corner of
// display page 1, where the show effects copy it from. The measurement that sizes the
// window is the same one the drawing uses.

// Builds the current window's picture on page 1; page 0 is not touched.
void DrawWindowImage();
// Sets textWidthMax, textHeightTotal, winWidth and winHeight from textLines and the style.
void MeasureWindow();
// Makes page (0 or 1) the one drawing and the page-memory routines work on.
void SetDrawingPage(int page);
