#pragma once
// The storage form of a window-script file: a sequence of items, one per line of the
// source text, each a plain length byte (0..255) followed by that many CP866 bytes combined
// by exclusive-or with one fixed mask byte. No header, no line ends, no checksum.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The mask every byte of every item text is combined with.
inline constexpr std::uint8_t kWindowItemMask = 0xB5;

// Masks or unmasks text in place (the operation is its own inverse).
void MaskWindowText(char* text, std::size_t size);

// The file image of the items; an item longer than 255 bytes is cut to 255.
std::vector<std::uint8_t> WriteWindowItems(const std::vector<std::string>& items);

struct WindowItemsRead {
  std::vector<std::string> items;
  // False when the last item's length byte promises more bytes than the file holds; the
  // bytes that are there are the last item.
  bool complete = true;
};
WindowItemsRead ReadWindowItems(const std::vector<std::uint8_t>& file);
