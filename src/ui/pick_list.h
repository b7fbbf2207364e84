#pragma once
// The toolkit's pick list: a framed, shadowed panel of text rows with a highlighted current
// row, scrolling through more items than it shows, which returns the item chosen with Enter
// or left with Esc. Its run loop reads the keyboard, or scriptText under a script; a click
// reaches the list as a key word placed in the BIOS keyboard buffer.

#include <cstdint>
#include <string_view>

#include "lists/str_list.h"
#include "regions/save_under.h"
#include "types/pstr.h"
#include "ui/color_sets.h"

inline constexpr ColorSet csListSelect{11, 1, 1, 8};  // the highlighted row
inline constexpr ColorSet csListTitle{0, 3, 1, 0};    // title and footer of a pick list

#pragma pack(push, 1)
// One block of a pick list's items.
struct PickItem {
  PStr<255> text;
  std::uint16_t number;  // the item count after this item was added
};
#pragma pack(pop)
static_assert(sizeof(PickItem) == 258);

struct PickList {
  std::uint8_t lineSpacing = 2;  // pixels added to the text height to make a row
  ColorSet selectColors = csListSelect;
  ColorSet rowColors = csPanel;
  ColorSet bodyColors = csPanelTitle;  // frame line, panel fill and pattern, shadow
  ColorSet titleColors = csListTitle;
  ColorSet footerColors = csListTitle;
  bool centered = true;
  std::uint16_t fixedWidth = 0;  // text area width in pixels; 0 = the widest text
  bool shadow = true;
  std::uint8_t shadowDepth = 7;
  std::uint8_t current = 1;       // item highlighted when the run starts
  std::uint16_t visibleRows = 0;  // 0 = min(item count, 10), decided when drawn
  bool arrows = true;             // switched off when fewer than 10 rows are shown
  bool forceWidth = false;        // fixedWidth even when the texts are narrower
  StrList items;                  // PickItem blocks in the order they were added
  SaveUnderRegion region;
  std::uint16_t width = 0;  // text area, computed when drawn
  std::uint16_t height = 0;
  std::uint16_t rowHeight = 0;  // TextHeight("W") + lineSpacing
  std::uint8_t rowGap = 1;      // extra pixels between rows
  bool saveUnder = true;
  bool saved = false;
  std::int16_t x = 0;  // top-left corner of the panel
  std::int16_t y = 0;
  PStr<80> title;
  PStr<80> footer;
  std::uint8_t marginX = 24;  // panel size minus text area size
  std::uint8_t marginY = 20;
  std::uint8_t hOffset = 1;   // first character shown of the current row with fixedWidth
  std::uint16_t lastRow = 0;  // the row drawn last, its colours and offset
  ColorSet lastColors{};
  std::uint8_t lastOffset = 0;
};

void PickListInit(PickList& list, std::int16_t x, std::int16_t y, std::string_view title,
                  std::string_view footer);
void PickListAdd(PickList& list, std::string_view text);
// Sizes and places the panel, saves the screen under it and draws it without rows.
void PickListDraw(PickList& list);
// Runs the input loop until Enter (key 13) or Esc (27); item is the number of the item
// current at the end (0 when the list is empty). The panel stays on the screen.
void PickListRun(PickList& list, std::uint8_t& key, std::uint16_t& item);
// Frees the items and puts the screen under the panel back.
void PickListDone(PickList& list);
// Draws row (1..visibleRows) showing item top + row - 1, unless it is the row drawn last
// with the same colours and offset.
void PickListDrawRow(PickList& list, const ColorSet& colors, std::uint16_t row, std::uint16_t top);
