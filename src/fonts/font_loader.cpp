/*
 * Keeps one font at a time in fonts.loadedFont, its tables and strokes in heap blocks. loadFont
 * completes the file name, gives the previous font back, then has the file read and checked and
 * copies the result into new blocks. The blocks are freed by sizes worked out from charCount and
 * strokesSize, so these must not change while the blocks exist.
 */
#include "fonts/font_loader.h"

#include <cstring>
#include <string>

#include "dos/heap.h"
#include "fonts/font_file.h"
#include "fonts/font_state.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"

const std::array<PStr<12>, kFontRegistrySize> fontRegistry = [] {
  constexpr std::string_view names[kFontRegistrySize] = {"Default", "Trip", "Litt", "Sans", "Goth",
                                                         "Scri",    "Simp", "Tscr", "Lcom", "Euro"};
  std::array<PStr<12>, kFontRegistrySize> registry;
  for (int i = 0; i < kFontRegistrySize; ++i) registry[static_cast<std::size_t>(i)] = names[i];
  return registry;
}();

namespace {

// A heap block holding bytes, or null when the heap has no free block that large.
void* TakeBlock(const void* bytes, std::uint32_t size) {
  // Asking MaxAvail first means GetMem is called only for a size the heap can give.
  if (size == 0 || static_cast<std::int64_t>(size) > MaxAvail()) return nullptr;
  void* block = GetMem(size);
  std::memcpy(block, bytes, size);
  return block;
}

void GiveBack(LoadedFont& f) {
  if (f.offsets != nullptr) FreeMem(f.offsets, 2u * f.charCount);
  if (f.widths != nullptr) FreeMem(f.widths, f.charCount);
  if (f.strokes != nullptr) FreeMem(f.strokes, f.strokesSize);
  f.offsets = nullptr;
  f.widths = nullptr;
  f.strokes = nullptr;
}

// Moves a checked font into heap blocks; false (nothing kept) when the heap is too full.
bool TakeFont(const ChrImage& image, LoadedFont& f) {
  f.charCount = image.charCount;
  f.firstChar = image.firstChar;
  f.capTop = image.capTop;
  f.descender = image.descender;
  f.strokesSize = static_cast<std::uint32_t>(image.strokes.size());
  f.offsets = static_cast<std::uint16_t*>(TakeBlock(image.offsets.data(), 2u * f.charCount));
  f.widths = static_cast<std::uint8_t*>(TakeBlock(image.widths.data(), f.charCount));
  f.strokes = static_cast<std::uint8_t*>(TakeBlock(image.strokes.data(), f.strokesSize));
  if (f.offsets != nullptr && f.widths != nullptr && f.strokes != nullptr) return true;
  // Some of the three blocks may have been obtained; GiveBack skips the null ones and frees the
  // rest.
  GiveBack(f);
  return false;
}

}  // namespace

PStr<255> fontFileName(std::string_view name) {
  std::string file(name);
  for (char& c : file) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // A dot counts as an extension only after the last separator: "trip" becomes "TRIP.CHR",
  // "a.b\trip" becomes "A.B\TRIP.CHR", and "trip.chr" gets nothing added.
  const std::size_t leaf = file.find_last_of(":\\/");
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || (leaf != std::string::npos && dot < leaf)) file += ".CHR";
  return PStr<255>(file);
}

void loadFont(std::string_view name) {
  const PStr<255> file = fontFileName(name);
  // The completed names are compared, so "trip" after "TRIP.CHR" returns without reading the file
  // again.
  if (file.view() == fonts.loadedFont.loadedName.view()) return;
  unloadFont();
  LoadedFont& f = fonts.loadedFont;
  f.loadedName = file;
  // The default font needs no file or blocks; its name stays noted, so asking for it again returns
  // early.
  if (file.view() == "DEFAULT.CHR") {
    SetTextStyle(DefaultFont, HorizDir, 1);
    return;
  }
  ChrImage image;
  // On failure the noted name goes as well, so a later call for this file tries it again.
  if (!readFontFile(file, image) || !TakeFont(image, f)) f = LoadedFont{};
}

void unloadFont() {
  // Without a file font there are no blocks to free, and the text state is left alone.
  if (!fileFontLoaded()) return;
  GiveBack(fonts.loadedFont);
  fonts.loadedFont = LoadedFont{};
  resetText();
}
