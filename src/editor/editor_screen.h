#pragma once
// The frame editor's fixed frame round the work area: the dark grey borders, the tool
// column with its two blocks of cells and a pictogram in every cell, the scroll pad, the
// swatches and the status row. The menu row is drawn by the menu mock-ups.

// Paints the whole frame; called after palette entry 0 has been set to EGA colour 24.
void drawEditorScreen();
// The four-arrow scroll pad centred at (cx, cy).
void drawScrollPad(int cx, int cy);
