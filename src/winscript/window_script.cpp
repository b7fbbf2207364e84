/*
 * Reads the script file item by item into windowScript, the record shared with the interpreter and
 * the effects. WindowScriptOpen must come first; ParseNextWindow then empties both lists and fills
 * them from the next block, applying style items as it meets them, until a ";" item or the end of
 * the file ends the section. Style settings last from block to block until another item changes
 * them.
 */
#include "winscript/window_script.h"

#include <optional>
#include <string>

#include "dos/dos_io.h"
#include "machine/machine.h"
#include "winscript/window_effects.h"
#include "winscript/window_items.h"
#include "winscript/window_words.h"

WindowScript windowScript;
std::array<WindowStyle, 3> styleSlots{};

namespace {

// An empty item gives a NUL, which matches no marker, so a blank line among the text lines is kept
// as text.
char FirstChar(const PStr<255>& item) {
  return item.empty() ? '\0' : item.chars[0];
}

bool AtEnd() {
  IoChecksOff unchecked;
  const bool end = Eof(windowScript.file);
  IOResult();
  return end;
}

// WindowStyle is a base of WindowScript, so assigning through this reference replaces the style
// fields and leaves the rest of the record alone.
WindowStyle& CurrentStyle() {
  return windowScript;
}

// The slot a "save" or "restore" value names, or nothing.
WindowStyle* SlotOf(std::string_view value) {
  const auto n = ParseInteger(FirstWord(value), 1, 3);
  return n ? &styleSlots[static_cast<std::size_t>(*n - 1)] : nullptr;
}

// The keywords that set one field, by the kind of value they take.
template <typename T>
struct FieldOf {
  StyleKeyword keyword;
  T WindowScript::*field;
};

constexpr FieldOf<std::int16_t> kWordFields[] = {
    {StyleKeyword::X, &WindowScript::winX},
    {StyleKeyword::Y, &WindowScript::winY},
    {StyleKeyword::VertTab, &WindowScript::lineGap},
    {StyleKeyword::Left, &WindowScript::marginLeft},
    {StyleKeyword::Rigth, &WindowScript::marginRight},
    {StyleKeyword::Top, &WindowScript::marginTop},
    {StyleKeyword::Bottom, &WindowScript::marginBottom},
};
constexpr FieldOf<std::uint8_t> kByteFields[] = {
    {StyleKeyword::BkColor, &WindowScript::backColor},
    {StyleKeyword::TxtColor, &WindowScript::textColor},
    {StyleKeyword::FrameColor, &WindowScript::frameColor},
    {StyleKeyword::WShadowColor, &WindowScript::shadowColor},
    {StyleKeyword::TShadowColor, &WindowScript::textShadowColor},
    {StyleKeyword::Frame, &WindowScript::frameStyle},
};
constexpr FieldOf<double> kRealFields[] = {
    {StyleKeyword::XSize, &WindowScript::xSize},
    {StyleKeyword::YSize, &WindowScript::ySize},
};
constexpr FieldOf<bool> kSwitchFields[] = {
    {StyleKeyword::Center, &WindowScript::centered},
    {StyleKeyword::TShadow, &WindowScript::textShadow},
};

// The pointer carries no data: overloads cannot differ by return type alone, so its type picks the
// conversion. The limits are those of the field, so "300" for a colour is refused instead of
// wrapping to 44.
std::optional<std::int16_t> Convert(std::string_view value, std::int16_t*) {
  const auto v = ParseInteger(value, INT16_MIN, INT16_MAX);
  return v ? std::optional<std::int16_t>(static_cast<std::int16_t>(*v)) : std::nullopt;
}
std::optional<std::uint8_t> Convert(std::string_view value, std::uint8_t*) {
  const auto v = ParseInteger(value, 0, 255);
  return v ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*v)) : std::nullopt;
}
std::optional<double> Convert(std::string_view value, double*) {
  return ParseReal(value, kMaxCharScale);
}
std::optional<bool> Convert(std::string_view value, bool*) {
  return ParseSwitch(value);
}

// Sets the field of keyword when the table has it and the value converts; true when the
// table has it.
template <typename T, std::size_t N>
bool SetField(const FieldOf<T> (&table)[N], StyleKeyword keyword, std::string_view value) {
  for (const FieldOf<T>& row : table) {
    if (row.keyword != keyword) continue;
    if (const auto v = Convert(value, static_cast<T*>(nullptr))) windowScript.*row.field = *v;
    // Also true after a failed conversion: the field keeps its value and ApplyStyleKeyword looks
    // no further.
    return true;
  }
  return false;
}

}  // namespace

void ResetWindowScript() {
  windowScript.textLines.Done();
  windowScript.commands.Done();
  static_cast<WindowScriptState&>(windowScript) = WindowScriptState{};
  styleSlots = {};
}

void ResetWindowStyle() {
  CurrentStyle() = kResetWindowStyle;
}

std::string ForceExtension(std::string_view name, std::string_view ext) {
  // The extension is the text after the last dot of the last path component.
  const std::size_t slash = name.find_last_of("\\:");
  // In "A.B\DEMO" the dot at index 1 lies before the backslash at 3, so it belongs to the
  // directory and the result is "A.B\DEMO.WIN"; "DEMO.TXT" becomes "DEMO.WIN".
  const std::size_t dot = name.find_last_of('.');
  const bool hasExt =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string result(hasExt ? name.substr(0, dot) : name);
  result += '.';
  result += ext;
  return result;
}

void WindowScriptOpen(std::string_view name) {
  WindowScript& w = windowScript;
  Assign(w.file, ForceExtension(name, "WIN"));
  {
    IoChecksOff unchecked;
    // Records of one byte make BlockRead count in bytes, as ReadWindowItem needs.
    Reset(w.file, 1);
    if (IOResult() != 0) {
      pc().writeStdout("Window file not found.\n");
      pc().halt(0);
    }
  }
  w.open = true;
  ResetWindowStyle();
  w.textLines.ListInit();
  w.commands.ListInit();
  w.shown = false;
  w.sectionDone = false;
}

void WindowScriptClose() {
  WindowScript& w = windowScript;
  if (!w.open) return;
  // Hiding comes first, while the window's position and size still match the area saved on page 1.
  if (w.shown) HideWindow();
  {
    IoChecksOff unchecked;
    Close(w.file);
    IOResult();
  }
  w.textLines.Done();
  w.commands.Done();
  w.open = false;
}

void ReadWindowItem(PStr<255>& text) {
  IoChecksOff unchecked;
  std::uint8_t length = 0;
  std::uint32_t got = 0;
  BlockRead(windowScript.file, &length, 1, got);
  // At the end of the file no length byte arrives, and the text comes out empty.
  if (got == 0) length = 0;
  BlockRead(windowScript.file, text.chars, length, got);
  IOResult();
  // The length is what was really read: an item of length 10 with 4 bytes left becomes 4
  // characters. It must be set before the unmasking, which goes by it.
  text.len = static_cast<std::uint8_t>(got);
  MaskWindowText(text.chars, text.len);
}

void ApplyStyleKeyword(std::string_view item) {
  const ItemWords words = SplitItem(item);
  const auto found = FindStyleKeyword(words.name);
  if (!found) return;
  const std::string_view value = TrimValue(words.rest);
  WindowScript& w = windowScript;
  if (SetField(kWordFields, found->keyword, value) ||
      SetField(kByteFields, found->keyword, value) ||
      SetField(kRealFields, found->keyword, value) ||
      SetField(kSwitchFields, found->keyword, value))
    return;
  switch (found->keyword) {
    case StyleKeyword::WShadow:
      if (const auto on = ParseSwitch(value)) {
        // One switch sets two fields, so it has no table row; turning it on brings back the reset
        // offsets, not those in force before.
        w.shadowDx = *on ? kResetWindowStyle.shadowDx : 0;
        w.shadowDy = *on ? kResetWindowStyle.shadowDy : 0;
      }
      break;
    case StyleKeyword::Save:
      if (WindowStyle* slot = SlotOf(value)) *slot = CurrentStyle();
      break;
    case StyleKeyword::Restore:
      if (const WindowStyle* slot = SlotOf(value)) CurrentStyle() = *slot;
      break;
    case StyleKeyword::Default:
      ResetWindowStyle();
      break;
    default:
      break;
  }
}

void ParseNextWindow() {
  WindowScript& w = windowScript;
  w.textLines.Done();
  w.commands.Done();
  // Cleared without hiding: a window the last block left showing stays on the screen, and a later
  // hide does not remove it.
  w.shown = false;
  PStr<255> item;
  // Items between blocks (comments) are passed over.
  do {
    ReadWindowItem(item);
  } while (!AtEnd() && FirstChar(item) != '{' && FirstChar(item) != ';');
  if (AtEnd() || FirstChar(item) == ';') {
    w.sectionDone = true;
    return;
  }
  ReadWindowItem(item);
  // Style items count just before the first text line; after it an item starting with "." is text.
  // AtEnd turns true once the last item has been read, so the file's last item is never stored.
  while (!AtEnd() && FirstChar(item) == '.') {
    ApplyStyleKeyword(item);
    ReadWindowItem(item);
  }
  while (!AtEnd() && FirstChar(item) != '_' && FirstChar(item) != '}') {
    w.textLines.AddString(item);
    ReadWindowItem(item);
  }
  while (!AtEnd() && FirstChar(item) == '_') {
    w.commands.AddString(item);
    ReadWindowItem(item);
  }
  while (!AtEnd() && FirstChar(item) != '}') ReadWindowItem(item);
}
