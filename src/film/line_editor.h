#pragma once
// The film composer's one-line text editor: a prompt and a field of a fixed width on the
// text screen, scrolled by whole pages as the text grows, with insert and overwrite modes
// and a fresh text that the first typed character replaces. Keys come from the key feed.

#include <cstdint>
#include <string_view>

#include "types/pstr.h"

// Writes the prompt at (column, row) of the current window in promptAttr and edits text
// (at most maxLength characters) in the field of width columns after it, in fieldAttr, with
// the text cursor at the editing place. True when ended with Enter, false with Esc; text
// keeps what was edited either way.
bool editLine(std::string_view prompt, std::uint8_t row, std::uint8_t column, std::uint8_t width,
              std::uint8_t maxLength, std::uint8_t promptAttr, std::uint8_t fieldAttr,
              PStr<255>& text);
