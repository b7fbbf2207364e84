/*
 * Converts between a list of strings and the masked, length-prefixed file image, with the same
 * exclusive-or used in both directions.
 */
#include "winscript/window_items.h"

#include <algorithm>

void MaskWindowText(char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(text[i] ^ kWindowItemMask);
}

std::vector<std::uint8_t> WriteWindowItems(const std::vector<std::string>& items) {
  std::vector<std::uint8_t> file;
  for (const std::string& item : items) {
    // The length must fit in one byte, so 300 characters are stored as 255.
    const std::size_t n = std::min<std::size_t>(item.size(), 255);
    file.push_back(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i)
      file.push_back(static_cast<std::uint8_t>(item[i] ^ kWindowItemMask));
  }
  return file;
}

WindowItemsRead ReadWindowItems(const std::vector<std::uint8_t>& file) {
  WindowItemsRead read;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t n = file[at++];
    // A length of 5 with two bytes left yields a two-byte item, clears complete and ends the loop.
    const std::size_t available = std::min(n, file.size() - at);
    std::string item(reinterpret_cast<const char*>(file.data() + at), available);
    MaskWindowText(item.data(), item.size());
    read.items.push_back(std::move(item));
    at += available;
    if (available < n) read.complete = false;
  }
  return read;
}
