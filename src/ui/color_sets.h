#pragma once
// The toolkit's colour sets: four bytes that say how a part of a widget is drawn (ink for
// text and frame lines, fill colour and fill pattern, and a shadow colour where the part
// has a shadow), and the sets every dialog and box is drawn with. They are program-wide
// state: the lecture gives button captions ink 1 at start-up, and a scene repaints the
// panels of its dialogs in another fill for a while.

#include <cstdint>

#pragma pack(push, 1)
struct ColorSet {
  std::uint8_t ink;      // text or frame line colour
  std::uint8_t fill;     // fill colour
  std::uint8_t pattern;  // the graphics library's fill style number
  std::uint8_t shadow;   // shadow colour, where the owner has a shadow
};
#pragma pack(pop)
static_assert(sizeof(ColorSet) == 4);

extern ColorSet csPanel;       // dialog body and footer, message lines
extern ColorSet csPanelTitle;  // dialog titles, field labels
extern ColorSet csValue;       // edit-field values
extern ColorSet csButton;      // button caption and face

// The four sets as the program is loaded with them.
void ResetColorSets();
