#pragma once
// The toolkit's dialog box: a framed, shadowed panel centred on the screen, with a title,
// an optional footer, labelled fields (display-only texts or one-line edit fields) and a
// row of push buttons. A caller builds it, draws it, runs it (dialog_run.h), reads the
// edited values and disposes of it; the screen under the panel is saved and put back.

#include <cstdint>
#include <string_view>

#include "lists/ptr_list.h"
#include "lists/str_list.h"
#include "regions/save_under.h"
#include "types/pstr.h"
#include "ui/button.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"

#pragma pack(push, 1)
// Item 1 of a dialog's items.
struct DialogHeader {
  std::int16_t x;  // panel top-left; replaced when the dialog is centred
  std::int16_t y;
  std::uint8_t frameStyle;  // 0 one inner line at inset 4, 1 two at 3 and 5, 2 all three, else none
  ColorSet bodyColors;      // frame line, panel fill and pattern, shadow colour
  PStr<80> title;
  ColorSet titleColors;
  PStr<80> footer;
  ColorSet footerColors;
};

// Items 2.. of a dialog's items, one per field in the order they were added.
struct DialogField {
  std::int16_t x;  // relative to the panel: the label starts at panel x + x + 10
  std::int16_t y;  // and its bar at panel y + y + 11
  PStr<255> label;
  ColorSet labelColors;
  std::uint8_t textInset;  // pixels between the label and the value box
  PStr<255> value;
  ColorSet valueColors;
  bool readOnly;
  CharSet allowed;
  std::uint8_t width;   // visible characters; 0 = display only
  std::uint8_t maxLen;  // longest value kept
};
#pragma pack(pop)
static_assert(sizeof(DialogHeader) == 179);
static_assert(sizeof(DialogField) == 560);

struct Dialog {
  StrList items;    // the header, then the fields
  PtrList buttons;  // Button*, owned by the caller
  bool centered = true;
  bool spreadButtons = true;
  std::int16_t lastButton = 0;  // the last button activated during a run
  bool rememberCursor = false;  // keep focus, cursor and scroll for the next run
  bool saveUnder = true;
  bool saved = false;  // the screen under the panel is held in region
  bool shadow = true;
  std::uint8_t shadowDepth = 7;
  SaveUnderRegion region;
  std::int16_t width = 0;  // panel size without the shadow, set by DialogDraw
  std::int16_t height = 0;
  bool hasMemory = false;
  std::uint8_t memCursor = 0;
  std::uint8_t memScroll = 0;
  std::uint8_t memFocus = 0;
};

void DialogInit(Dialog& dialog, std::int16_t x, std::int16_t y, std::uint8_t frameStyle,
                const ColorSet& bodyColors, std::string_view title, const ColorSet& titleColors,
                std::string_view footer, const ColorSet& footerColors);
void DialogAddField(Dialog& dialog, std::int16_t x, std::int16_t y, std::string_view label,
                    const ColorSet& labelColors, std::uint8_t textInset, std::string_view value,
                    const ColorSet& valueColors, bool readOnly, const CharSet& allowed,
                    std::uint8_t width, std::uint8_t maxLen);
void DialogAddButton(Dialog& dialog, Button& button);
// Sizes and places the panel and its buttons, saves the background and draws everything.
// The buttons' coordinates become absolute, so a dialog is drawn once.
void DialogDraw(Dialog& dialog);
// Value of field n (from 1, display-only fields counted); empty when there is none.
PStr<255> DialogFieldValue(const Dialog& dialog, std::int16_t n);
void DialogRect(const Dialog& dialog, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                std::int16_t& height);
// Puts the background back if it is still saved and frees the items and button nodes.
void DialogDone(Dialog& dialog);

// The header and field blocks, by value.
DialogHeader DialogHeaderOf(const Dialog& dialog);
DialogField DialogFieldAt(const Dialog& dialog, std::int16_t n);
void DialogPutField(Dialog& dialog, std::int16_t n, const DialogField& field);
