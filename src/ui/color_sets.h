#pragma once
// The toolkit's colour sets: four bytes that say how a part of a widget is drawn (ink for
// text and frame lines, fill colour and fill pattern, and a shadow colour where the part
// has a shadow), and the sets every dialog and box is drawn with.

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

inline constexpr ColorSet csPanel{15, 3, 1, 0};       // dialog body and footer, message lines
inline constexpr ColorSet csPanelTitle{14, 3, 1, 0};  // dialog titles, field labels
inline constexpr ColorSet csValue{0, 7, 1, 0};        // edit-field values
inline constexpr ColorSet csButton{0, 15, 1, 8};      // button caption and face
