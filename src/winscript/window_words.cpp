/*
 * Turns the text of script items into names, values and table entries. An item is split into a
 * lower-cased name and the untouched rest; the name is looked up in one of two tables, and a style
 * keyword's entry also tells which kind of value the rest must convert to. Text that does not fit
 * gives nullopt, so callers can ignore it without catching anything. No function keeps state. The
 * returned views point into the caller's text, which must outlive them.
 */
#include "winscript/window_words.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "types/decimal_real.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Blanks and control characters, the bytes a value is trimmed of.
bool IsFiller(char c) {
  // The cast matters where char is signed: CP866 letters from 0x80 up would be negative there,
  // count as filler and be trimmed off.
  return static_cast<unsigned char>(c) <= ' ';
}

struct KeywordRow {
  std::string_view name;
  StyleKeywordInfo info;
};

// Names stand in lower case because the lookup compares bytes exactly. The array size must match
// the rows: a missing row would leave an entry with an empty name, which an empty keyword would
// then match.
constexpr std::array<KeywordRow, 21> kKeywords = {{
    {"x", {StyleKeyword::X, ValueKind::Word16}},
    {"y", {StyleKeyword::Y, ValueKind::Word16}},
    {"xsize", {StyleKeyword::XSize, ValueKind::Real}},
    {"ysize", {StyleKeyword::YSize, ValueKind::Real}},
    {"bkcolor", {StyleKeyword::BkColor, ValueKind::Byte}},
    {"txtcolor", {StyleKeyword::TxtColor, ValueKind::Byte}},
    {"framecolor", {StyleKeyword::FrameColor, ValueKind::Byte}},
    {"verttab", {StyleKeyword::VertTab, ValueKind::Word16}},
    {"left", {StyleKeyword::Left, ValueKind::Word16}},
    {"rigth", {StyleKeyword::Rigth, ValueKind::Word16}},
    {"top", {StyleKeyword::Top, ValueKind::Word16}},
    {"bottom", {StyleKeyword::Bottom, ValueKind::Word16}},
    {"wshadowcolor", {StyleKeyword::WShadowColor, ValueKind::Byte}},
    {"tshadowcolor", {StyleKeyword::TShadowColor, ValueKind::Byte}},
    {"frame", {StyleKeyword::Frame, ValueKind::Byte}},
    {"center", {StyleKeyword::Center, ValueKind::Switch}},
    {"tshadow", {StyleKeyword::TShadow, ValueKind::Switch}},
    {"wshadow", {StyleKeyword::WShadow, ValueKind::Switch}},
    {"save", {StyleKeyword::Save, ValueKind::Slot}},
    {"restore", {StyleKeyword::Restore, ValueKind::Slot}},
    {"default", {StyleKeyword::Default, ValueKind::None}},
}};

struct CommandRow {
  std::string_view name;
  WindowCommand command;
};

constexpr std::array<CommandRow, 10> kCommands = {{
    {"show", WindowCommand::Show},
    {"hide", WindowCommand::Hide},
    {"wait", WindowCommand::Wait},
    {"pause", WindowCommand::Pause},
    {"zigzagshow", WindowCommand::ZigzagShow},
    {"zigzaghide", WindowCommand::ZigzagHide},
    {"spiralshow", WindowCommand::SpiralShow},
    {"spiralhide", WindowCommand::SpiralHide},
    {"move", WindowCommand::Move},
    {"break", WindowCommand::Break},
}};

// The text without trailing blanks.
std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Length of a run of digits at the start of text.
std::size_t DigitRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

}  // namespace

// CP866 keeps its small letters in two separate runs, 0xA0 to 0xAF and 0xE0 to 0xEF, so the
// capitals need two offsets: 0x8F becomes 0xAF, but 0x90 becomes 0xE0.
char LowerCp866(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  if (b >= 0x80 && b <= 0x8F) return static_cast<char>(b + 0x20);  // А..П to а..п
  if (b >= 0x90 && b <= 0x9F) return static_cast<char>(b + 0x50);  // Р..Я to р..я
  return c;
}

std::string LowerCp866(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerCp866(c);
  return out;
}

ItemWords SplitItem(std::string_view item) {
  // substr(1) would throw on an empty item; on a single character it gives an empty name.
  if (item.empty()) return {};
  const std::string_view body = item.substr(1);
  const std::size_t blank = body.find(' ');
  if (blank == std::string_view::npos) return {LowerCp866(body), {}};
  return {LowerCp866(body.substr(0, blank)), body.substr(blank + 1)};
}

std::string_view TrimValue(std::string_view text) {
  while (!text.empty() && IsFiller(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsFiller(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view FirstWord(std::string_view text, std::string_view* after) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Without a blank find returns npos, which min cuts down to the text's length.
  const std::size_t end = std::min(text.find(' '), text.size());
  // The remainder starts with the blank itself. The next call skips it, so words can be taken one
  // after another: "10 20" gives "10", then " 20" gives "20".
  if (after) *after = text.substr(end);
  return text.substr(0, end);
}

std::optional<std::int32_t> ParseInteger(std::string_view text, std::int32_t lo, std::int32_t hi) {
  text = TrimRight(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars takes a minus sign of its own, so "+-5" would get through without this check. It
  // also turns away a lone sign and blanks in front.
  if (text.empty() || DigitRun(text) != text.size()) return std::nullopt;
  std::int64_t value = 0;
  // Reading into 64 bits lets a value too big for 32 bits be compared with lo and hi instead of
  // wrapping. Longer digit strings that overflow even this fail here.
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{})
    return std::nullopt;
  if (negative) value = -value;
  if (value < lo || value > hi) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Walks sign, digits, fraction and exponent by hand, cutting each part off rest; whatever remains
// makes the text invalid. The conversion then gets the whole text, sign included.
std::optional<double> ParseReal(std::string_view text, double limit) {
  text = TrimRight(text);
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
  const std::size_t whole = DigitRun(rest);
  rest.remove_prefix(whole);
  std::size_t fraction = 0;
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    fraction = DigitRun(rest);
    rest.remove_prefix(fraction);
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
  if (whole + fraction == 0) return std::nullopt;
  if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
    rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    const std::size_t exponent = DigitRun(rest);
    if (exponent == 0) return std::nullopt;
    rest.remove_prefix(exponent);
  }
  if (!rest.empty()) return std::nullopt;
  // The syntax is checked.
  const std::optional<double> value = DecimalToDouble(text);
  // The finiteness test is needed beside the limit, since a comparison with NaN is false and would
  // let it through. A value equal to the limit is accepted.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > limit) return std::nullopt;
  return value;
}

// Nothing is trimmed here, unlike in the number parsers: "ON" converts, "on " does not.
std::optional<bool> ParseSwitch(std::string_view text) {
  const std::string lower = LowerCp866(text);
  if (lower == "on") return true;
  if (lower == "off") return false;
  return std::nullopt;
}

std::optional<StyleKeywordInfo> FindStyleKeyword(std::string_view name) {
  for (const KeywordRow& row : kKeywords)
    if (row.name == name) return row.info;
  return std::nullopt;
}

std::optional<WindowCommand> FindWindowCommand(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return row.command;
  return std::nullopt;
}
