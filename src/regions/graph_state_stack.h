#pragma once
// The graphics-state stack: a LIFO of drawing attributes (colour, write mode, fill, line
// and text settings), so a routine can change them freely and give the caller's back on
// leaving. Viewport, palette, background colour and user fill patterns are not saved.

#include <cstdint>

#include "lists/record_list.h"

#pragma pack(push, 1)
struct GraphStateRecord {
  std::uint8_t color;
  std::uint8_t writeMode;  // 0 = CopyPut, 1 = XORPut
  std::uint16_t fillPattern;
  std::uint16_t fillColor;
  std::uint16_t lineStyle;
  std::uint16_t linePattern;
  std::uint16_t lineThickness;
  std::uint16_t textFont;
  std::uint16_t textDirection;
  std::uint16_t textCharSize;
  std::uint16_t textHoriz;
  std::uint16_t textVert;
};
#pragma pack(pop)
static_assert(sizeof(GraphStateRecord) == 22);

struct GraphStateStack {
  GraphStateStack();
  RecordList graphStateStack;
};

extern GraphStateStack graphState;

// Makes the stack empty (at start-up, and for tests).
void InitGraphStateStack();
// Pushes the current drawing attributes.
void PushGraphState();
// Pops the top entry and makes its attributes current; a user fill (12) is left as it is.
// An empty stack rings three bells on standard output and ends the program with code 7.
void PopGraphState();
// True when the current write mode is XORPut (the library cannot report it, so two
// one-point lines are drawn at (0, 0) of the viewport and the pixel is put back).
bool ProbeXorWriteMode();
