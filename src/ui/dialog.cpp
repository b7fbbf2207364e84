/*
 * Builds, sizes, draws and disposes of a dialog box. DialogInit must come first, since it sets up
 * both lists and adds the header as block 1; the fields follow as blocks 2 onwards, so field n
 * sits in block n + 1. DialogDraw measures the contents, fixes the panel's position in the header
 * block, saves the screen beneath and turns the buttons' relative coordinates into absolute ones.
 * The run and DialogDone rely on that stored position and on the saved flag, which tells whether
 * the background still has to be put back.
 */
#include "ui/dialog.h"

#include <algorithm>

#include "demo/pointer.h"
#include "graph/graph.h"
#include "mouse/mouse.h"
#include "script/script.h"
#include "script/widget_context.h"

namespace {

constexpr int kGlyphHeight = 8;
constexpr int kCellWidth = 8;
constexpr int kMarginX = 10;  // field and button offsets from the panel's left edge
constexpr int kMarginY = 11;

Button& ButtonAt(const Dialog& d, std::int16_t i) {
  return *static_cast<Button*>(d.buttons.ItemAt(i));
}

void PutHeader(Dialog& d, const DialogHeader& header) {
  d.items.ReplaceBlock(&header, 1, sizeof header);
}

// Width and height from the fields, the title and footer, and the buttons; also the sum of
// the buttons' widths, which the spreading shares the rest of the width by.
int ComputeSize(Dialog& d, const DialogHeader& h) {
  int width = 1, height = 1, buttonTotal = 0;
  const std::int16_t fields = static_cast<std::int16_t>(d.items.Count() - 1);
  for (std::int16_t n = 1; n <= fields; ++n) {
    const DialogField f = DialogFieldAt(d, n);
    // The value box counts with its full width: a 40-pixel label at x 0 with inset 8 and 10 cells
    // needs 40 + 0 + 80 + 8 = 128 pixels, which becomes a 148-pixel panel below.
    width = std::max(width, TextWidth(f.label) + f.x + kCellWidth * f.width + f.textInset);
    height = std::max(height, TextHeight(f.label) + f.y);
  }
  width = std::max({width, TextWidth(h.title), TextWidth(h.footer)});
  for (std::int16_t i = 1; i <= d.buttons.Count(); ++i) {
    const Button& b = ButtonAt(d, i);
    width = std::max(width, b.x + b.width);
    height = std::max(height, b.y + b.height);
    buttonTotal += b.width;
  }
  // The margins on both sides: 2 * 10 across and 2 * 11 down, matching kMarginX and kMarginY.
  d.width = static_cast<std::int16_t>(width + 20);
  d.height = static_cast<std::int16_t>(height + 22);
  return buttonTotal;
}

void DrawShadow(const Dialog& d, const DialogHeader& h) {
  SetColor(h.bodyColors.shadow);
  for (int i = 1; i <= d.shadowDepth; ++i) {
    Line(h.x + i, h.y + d.height + i, h.x + d.width + i, h.y + d.height + i);
    Line(h.x + d.width + i, h.y + i, h.x + d.width + i, h.y + d.height + i);
  }
}

void DrawInset(const Dialog& d, const DialogHeader& h, int inset) {
  Rectangle(h.x + inset, h.y + inset, h.x + d.width - inset, h.y + d.height - inset);
}

void DrawBody(const Dialog& d, const DialogHeader& h) {
  SetColor(h.bodyColors.ink);
  SetFillStyle(h.bodyColors.pattern, h.bodyColors.fill);
  Bar(h.x, h.y, h.x + d.width, h.y + d.height);
  if (h.frameStyle == 0 || h.frameStyle == 2) DrawInset(d, h, 4);
  if (h.frameStyle == 1 || h.frameStyle == 2) {
    DrawInset(d, h, 3);
    DrawInset(d, h, 5);
  }
}

// The title on the top edge and the footer on the bottom edge, each on a bar of its own.
void DrawTitleAndFooter(const Dialog& d, const DialogHeader& h) {
  const int middle = h.x + d.width / 2;
  if (!h.title.empty()) {
    const int half = TextWidth(h.title) / 2;
    SetFillStyle(h.titleColors.pattern, h.titleColors.fill);
    Bar(middle - half, h.y, middle + half, h.y + kGlyphHeight);
    SetColor(h.titleColors.ink);
    SetTextJustify(CenterText, TopText);
    OutTextXY(middle, h.y + 1, h.title);
  }
  if (!h.footer.empty()) {
    const int half = TextWidth(h.footer) / 2;
    const int bottom = h.y + d.height;
    SetFillStyle(h.footerColors.pattern, h.footerColors.fill);
    Bar(middle - half, bottom - kGlyphHeight, middle + half, bottom);
    SetColor(h.footerColors.ink);
    SetTextJustify(CenterText, BottomText);
    OutTextXY(middle, bottom + 1, h.footer);
  }
  // DrawField gives OutTextXY the top left corner of its text, so the justification must be set
  // back here.
  SetTextJustify(LeftText, TopText);
}

void DrawField(const DialogHeader& h, const DialogField& f) {
  const int labelX = h.x + f.x + kMarginX, barY = h.y + f.y + kMarginY;
  const int labelWidth = TextWidth(f.label);
  if (!f.label.empty()) {
    SetFillStyle(f.labelColors.pattern, f.labelColors.fill);
    Bar(labelX, barY, labelX + labelWidth, barY + kGlyphHeight);
    SetColor(f.labelColors.ink);
    OutTextXY(labelX, barY + 1, f.label);
  }
  if (!f.value.empty()) {
    const int boxX = labelX + labelWidth + f.textInset;
    SetFillStyle(f.valueColors.pattern, f.valueColors.fill);
    Bar(boxX, barY, boxX + kCellWidth * f.width, barY + kGlyphHeight);
    SetColor(f.valueColors.ink);
    OutTextXY(boxX, barY + 1, f.value.view().substr(0, f.width));
  }
}

// Makes the buttons' coordinates absolute, spread evenly across the panel or at their own
// relative places, and draws them.
void PlaceAndDrawButtons(Dialog& d, const DialogHeader& h, int buttonTotal) {
  const std::int16_t count = d.buttons.Count();
  // Equal gaps before, between and after the buttons: a panel 220 wide with two buttons of 40
  // gives (220 - 80 - 20) / 3 = 40. Without buttons the gap is not used.
  const int gap = count > 0 ? (d.width - buttonTotal - 20) / (count + 1) : 0;
  for (std::int16_t i = 1; i <= count; ++i) {
    Button& b = ButtonAt(d, i);
    if (!d.spreadButtons) {
      b.x = static_cast<std::int16_t>(h.x + b.x + kMarginX - b.depth);
    } else if (i == 1) {
      b.x = static_cast<std::int16_t>(h.x + gap + kMarginX - b.depth);
    } else {
      // The previous button has been made absolute already, so the buttons must be handled in list
      // order.
      const Button& previous = ButtonAt(d, static_cast<std::int16_t>(i - 1));
      b.x = static_cast<std::int16_t>(previous.x + previous.width + gap);
    }
    b.y = static_cast<std::int16_t>(h.y + b.y + kMarginY - b.depth);
    ButtonDraw(b);
  }
}

}  // namespace

DialogHeader DialogHeaderOf(const Dialog& d) {
  DialogHeader h{};
  d.items.GetBlock(&h, 1);
  return h;
}

// n counts from 1 and is not checked here. The result is a copy: a change reaches the dialog only
// through DialogPutField.
DialogField DialogFieldAt(const Dialog& d, std::int16_t n) {
  DialogField f{};
  d.items.GetBlock(&f, static_cast<std::int16_t>(n + 1));
  return f;
}

void DialogPutField(Dialog& d, std::int16_t n, const DialogField& field) {
  d.items.ReplaceBlock(&field, static_cast<std::int16_t>(n + 1), sizeof field);
}

void DialogInit(Dialog& dialog, std::int16_t x, std::int16_t y, std::uint8_t frameStyle,
                const ColorSet& bodyColors, std::string_view title, const ColorSet& titleColors,
                std::string_view footer, const ColorSet& footerColors) {
  dialog.items.ListInit();
  dialog.buttons.ListInit();
  dialog.centered = true;
  dialog.spreadButtons = true;
  dialog.lastButton = 0;
  dialog.rememberCursor = false;
  dialog.saveUnder = true;
  dialog.saved = false;
  dialog.shadow = true;
  dialog.shadowDepth = 7;
  RegionInit(dialog.region);
  dialog.width = dialog.height = 0;
  dialog.hasMemory = false;
  dialog.memCursor = dialog.memScroll = dialog.memFocus = 0;
  const DialogHeader header{x, y, frameStyle, bodyColors, title, titleColors, footer, footerColors};
  dialog.items.AddBlock(&header, sizeof header);
  if (script.scriptMode) EnsurePointerShapes();
}

void DialogAddField(Dialog& dialog, std::int16_t x, std::int16_t y, std::string_view label,
                    const ColorSet& labelColors, std::uint8_t textInset, std::string_view value,
                    const ColorSet& valueColors, bool readOnly, const CharSet& allowed,
                    std::uint8_t width, std::uint8_t maxLen) {
  // Value and box are both limited by maxLen: a width of 20 with maxLen 12 gives a box of 12
  // cells. A width of 0 stays 0, which keeps the field out of the edit lines of a run.
  const DialogField field{x,           y,
                          label,       labelColors,
                          textInset,   value.substr(0, maxLen),
                          valueColors, readOnly,
                          allowed,     std::min(width, maxLen),
                          maxLen};
  dialog.items.AddBlock(&field, sizeof field);
}

// Only the pointer is stored, so the button has to outlive the dialog's use, and DialogDraw
// changes the caller's x and y.
void DialogAddButton(Dialog& dialog, Button& button) {
  dialog.buttons.Append(&button);
}

void DialogDraw(Dialog& d) {
  EnterWidgetContext();
  // The sprite must be off the screen before the background is saved, or it would be saved along
  // with it. Script mode does not touch it.
  const bool mouseShown = !script.scriptMode && HideMouseSprite();
  DialogHeader h = DialogHeaderOf(d);
  const int buttonTotal = ComputeSize(d, h);
  const int depth = d.shadow ? d.shadowDepth : 0;
  if (d.centered) {
    h.x = static_cast<std::int16_t>((GetMaxX() - d.width) / 2);
    h.y = static_cast<std::int16_t>((GetMaxY() - d.height) / 2 - 10);
    // Stored back, because the run, DialogRect and DialogDone read the position from the header
    // block.
    PutHeader(d, h);
  }
  // Needs the final position and size, and must come before any drawing. The shadow's depth is
  // added since it lies outside the panel, and a background already held is not overwritten.
  if (d.saveUnder && !d.saved) {
    d.saved = RegionSave(d.region, h.x, h.y, static_cast<std::int16_t>(h.x + d.width + depth),
                         static_cast<std::int16_t>(h.y + d.height + depth));
  }
  if (d.shadow) DrawShadow(d, h);
  DrawBody(d, h);
  DrawTitleAndFooter(d, h);
  const std::int16_t fields = static_cast<std::int16_t>(d.items.Count() - 1);
  for (std::int16_t n = 1; n <= fields; ++n) DrawField(h, DialogFieldAt(d, n));
  PlaceAndDrawButtons(d, h, buttonTotal);
  if (mouseShown) ShowMouseSprite();
  LeaveWidgetContext();
}

PStr<255> DialogFieldValue(const Dialog& dialog, std::int16_t n) {
  // With a header and two fields Count() is 3, so n = 2 passes and n = 3 returns an empty text.
  if (n < 1 || n + 1 > dialog.items.Count()) return {};
  return DialogFieldAt(dialog, n).value;
}

void DialogRect(const Dialog& dialog, std::int16_t& x, std::int16_t& y, std::int16_t& width,
                std::int16_t& height) {
  const DialogHeader h = DialogHeaderOf(dialog);
  x = h.x;
  y = h.y;
  width = dialog.width;
  height = dialog.height;
}

void DialogDone(Dialog& dialog) {
  HideWidgetPointer();
  // After a run that restored the background saved is false, so this covers a dialog that was
  // drawn but not run. The header must be read before items.Done() below.
  if (dialog.saveUnder && dialog.saved) {
    const DialogHeader h = DialogHeaderOf(dialog);
    RegionRestore(dialog.region, h.x, h.y);
    dialog.saved = false;
  }
  RegionDiscard(dialog.region);
  dialog.items.Done();
  dialog.buttons.Done();
}
