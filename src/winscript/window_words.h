#pragma once
// The words of the window-script language: how an item splits into its name and value,
// the CP866 lower-casing its names are compared after, the number and switch conversions,
// and the tables of style keywords and commands. Pure text functions, shared by the
// interpreter and by the tool that compiles window scripts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Latin A-Z and the CP866 capitals А-Я to their small letters; other bytes stay.
char LowerCp866(char c);
std::string LowerCp866(std::string_view text);

// An item "Xname rest": the name runs from the second character to the first blank, the
// rest follows that blank (empty when there is none).
struct ItemWords {
  std::string name;  // lower-cased
  std::string_view rest;
};
ItemWords SplitItem(std::string_view item);

// The text without leading and trailing blanks and control characters.
std::string_view TrimValue(std::string_view text);
// The first blank-separated word of text, and what follows it.
std::string_view FirstWord(std::string_view text, std::string_view* after = nullptr);

// A decimal integer with an optional sign, within lo..hi; nothing when the text is not
// one (trailing blanks are allowed).
std::optional<std::int32_t> ParseInteger(std::string_view text, std::int32_t lo, std::int32_t hi);
// A decimal real with an optional fraction and exponent, within -limit..limit.
std::optional<double> ParseReal(std::string_view text, double limit);
// "on" or "off" in any letter case.
std::optional<bool> ParseSwitch(std::string_view text);

enum class StyleKeyword : std::uint8_t {
  X,
  Y,
  XSize,
  YSize,
  BkColor,
  TxtColor,
  FrameColor,
  VertTab,
  Left,
  Rigth,
  Top,
  Bottom,
  WShadowColor,
  TShadowColor,
  Frame,
  Center,
  TShadow,
  WShadow,
  Save,
  Restore,
  Default
};
// What a keyword's value must be.
enum class ValueKind : std::uint8_t { Word16, Byte, Real, Switch, Slot, None };

struct StyleKeywordInfo {
  StyleKeyword keyword;
  ValueKind kind;
};
// The keyword of a lower-cased name ("rigth", as the language spells it, not "right").
std::optional<StyleKeywordInfo> FindStyleKeyword(std::string_view name);

enum class WindowCommand : std::uint8_t {
  Show,
  Hide,
  Wait,
  Pause,
  ZigzagShow,
  ZigzagHide,
  SpiralShow,
  SpiralHide,
  Move,
  Break
};
std::optional<WindowCommand> FindWindowCommand(std::string_view name);

// The largest character scale a window accepts: the library's user character size takes
// the scale times 100 as a 16-bit factor.
inline constexpr double kMaxCharScale = 327.67;
