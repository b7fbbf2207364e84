#include "win_source.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "types/cp866.h"
#include "winscript/window_items.h"
#include "winscript/window_words.h"

namespace {

std::string LineError(std::size_t line, const std::string& reason) {
  return "line " + std::to_string(line) + ": " + reason;
}

// Why the UTF-8 text at offset has no CP866 form: the character, or a broken sequence.
std::string Unconvertible(std::string_view utf8, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(utf8[offset]);
  // The top bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot start a
  // longer sequence.
  const int extra = (lead & 0xE0) == 0xC0   ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  if (extra < 0 || offset + static_cast<std::size_t>(extra) >= utf8.size())
    return "the text is not valid UTF-8";
  // The mask keeps the lead byte's value bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. The
  // euro sign E2 82 AC gives 2, then 0x82, then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(utf8[offset + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) return "the text is not valid UTF-8";
    cp = (cp << 6) | (next & 0x3F);
  }
  char text[48];
  std::snprintf(text, sizeof text, "character U+%04X is not in CP866", static_cast<unsigned>(cp));
  return text;
}

// Source lines; a line end is "\n" or "\r\n", and a final line end ends the last line.
std::vector<std::string_view> SplitLines(std::string_view source) {
  // The lines are views into source, so its text must outlive them. "a\n\nb" gives three lines,
  // "a\n" one and an empty text none.
  std::vector<std::string_view> lines;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // Only one carriage return is dropped; CompileWindowSource() reports one that remains.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  return lines;
}

// Why a keyword's value would be ignored, or nothing when it is taken.
std::optional<std::string> BadKeyword(std::string_view item) {
  const ItemWords words = SplitItem(item);
  const auto found = FindStyleKeyword(words.name);
  if (!found) return "unknown style keyword \"" + cp866::toUtf8(words.name) + "\"";
  const std::string_view value = TrimValue(words.rest);
  bool ok = true;
  switch (found->kind) {
    case ValueKind::Word16:
      ok = ParseInteger(value, INT16_MIN, INT16_MAX).has_value();
      break;
    case ValueKind::Byte:
      ok = ParseInteger(value, 0, 255).has_value();
      break;
    case ValueKind::Real:
      ok = ParseReal(value, kMaxCharScale).has_value();
      break;
    case ValueKind::Switch:
      ok = ParseSwitch(value).has_value();
      break;
    case ValueKind::Slot:
      // Only the first word has to be a number from 1 to 3; what follows it is not checked.
      ok = ParseInteger(FirstWord(value), 1, 3).has_value();
      break;
    case ValueKind::None:
      break;
  }
  if (ok) return std::nullopt;
  return "the value \"" + cp866::toUtf8(value) + "\" of \"" + words.name + "\" is ignored";
}

// Why a command would do nothing, or nothing when it runs.
std::optional<std::string> BadCommand(std::string_view item) {
  const ItemWords words = SplitItem(item);
  const auto command = FindWindowCommand(words.name);
  if (!command) return "unknown command \"" + cp866::toUtf8(words.name) + "\"";
  std::string_view rest = words.rest;
  // Each call takes one word off the front of rest, so the checks below must ask for the words in
  // order.
  auto next = [&rest] { return FirstWord(rest, &rest); };
  auto integer = [](std::string_view word, std::int32_t lo, std::int32_t hi) {
    return ParseInteger(word, lo, hi).has_value();
  };
  switch (*command) {
    case WindowCommand::Pause:
      if (!integer(next(), 0, UINT16_MAX)) return "pause needs milliseconds (0 to 65535)";
      break;
    case WindowCommand::Move:
      if (!integer(next(), INT16_MIN, INT16_MAX) || !integer(next(), INT16_MIN, INT16_MAX))
        return "move needs x and y";
      break;
    case WindowCommand::ZigzagShow:
    case WindowCommand::ZigzagHide:
    case WindowCommand::SpiralShow:
    case WindowCommand::SpiralHide:
      // The list may have any length, even none: the first empty word ends it.
      for (std::string_view word = next(); !word.empty(); word = next())
        if (!integer(word, 0, UINT16_MAX)) return "click frequencies are 0 to 65535 Hz";
      break;
    // Arguments of the other commands are not checked.
    default:
      break;
  }
  return std::nullopt;
}

// Follows the roles of the items through the blocks, as the interpreter reads them.
class StructureCheck {
 public:
  // Keeps a reference to the caller's list, which must outlive the checker.
  explicit StructureCheck(std::vector<std::string>& errors) : errors_(errors) {}

  void Item(std::size_t line, std::string_view item) {
    const char first = item.empty() ? '\0' : item.front();
    // Outside a block only the braces matter; other lines pass without a check.
    if (blockLine_ == 0) {
      if (first == '{')
        Open(line);
      else if (first == '}')
        Error(line, "\"}\" outside a block");
      return;
    }
    switch (first) {
      case '{':
        // The outer block stays the open one, so the next "}" closes it.
        Error(line, "a block opens inside the block of line " + std::to_string(blockLine_));
        break;
      case ';':
        Error(line, "\";\" inside the block of line " + std::to_string(blockLine_));
        break;
      case '}':
        blockLine_ = 0;
        break;
      case '.':
        // Keywords are checked only while the block is still in its style part.
        if (stage_ != Stage::Style)
          Error(line, "a style keyword after the window's text would be shown as text");
        else if (auto bad = BadKeyword(item))
          Error(line, *bad);
        break;
      case '_':
        stage_ = Stage::Commands;
        if (auto bad = BadCommand(item)) Error(line, *bad);
        break;
      default:
        if (stage_ == Stage::Commands) Error(line, "text after the commands is never shown");
        // The stage never moves back within a block, so each text line after a command is
        // reported. An empty line counts as text too, and a style keyword after it is an error.
        stage_ = std::max(stage_, Stage::Text);
        break;
    }
  }

  void End(std::size_t lastLine, std::string_view lastItem) {
    if (blockLine_ != 0)
      Error(lastLine, "the block of line " + std::to_string(blockLine_) + " is not closed");
    const char first = lastItem.empty() ? '\0' : lastItem.front();
    // The last line must itself start with "}" or ";", so even a blank line after the closing
    // brace is reported. An empty source passes, having no lines.
    if (lastLine > 0 && first != '}' && first != ';')
      Error(lastLine, "the last line is never read; end the file with \"}\" or \";\"");
  }

 private:
  // The order matters: Item() compares stages with std::max.
  enum class Stage { Style, Text, Commands };
  void Open(std::size_t line) {
    blockLine_ = line;
    stage_ = Stage::Style;
  }
  void Error(std::size_t line, const std::string& reason) {
    errors_.push_back(LineError(line, reason));
  }

  std::vector<std::string>& errors_;
  // Line where the open block began, or 0 outside a block; lines count from 1, so 0 is free for
  // this.
  std::size_t blockLine_ = 0;
  Stage stage_ = Stage::Style;
};

}  // namespace

CompileResult CompileWindowSource(std::string_view utf8Source) {
  CompileResult result;
  std::vector<std::string> items;
  StructureCheck structure(result.errors);
  const std::vector<std::string_view> lines = SplitLines(utf8Source);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string item;
    std::size_t bad = 0;
    if (!cp866::fromUtf8(lines[i], item, &bad)) {
      result.errors.push_back(LineError(i + 1, Unconvertible(lines[i], bad)));
      // The line still goes on as an empty item, which keeps later line numbers right and lets the
      // check continue.
      item.clear();
    } else if (item.find('\r') != std::string::npos) {
      // A line end of its own in the decompiled text: the file would not come back.
      result.errors.push_back(LineError(i + 1, "a carriage return inside the line"));
    } else if (item.size() > 255) {
      // CP866 has one byte per character, so the size is the character count: 255 passes, 256 does
      // not.
      result.errors.push_back(
          LineError(i + 1, std::to_string(item.size()) + " characters; a line holds at most 255"));
    }
    structure.Item(i + 1, item);
    items.push_back(std::move(item));
  }
  structure.End(lines.size(), items.empty() ? std::string_view{} : items.back());
  if (result.errors.empty()) result.file = WriteWindowItems(items);
  return result;
}

DecompileResult DecompileWindowFile(const std::vector<std::uint8_t>& file) {
  DecompileResult result;
  const WindowItemsRead read = ReadWindowItems(file);
  for (std::size_t i = 0; i < read.items.size(); ++i) {
    const std::string& item = read.items[i];
    // Such an item would become two lines, and compiling the text would give two items.
    if (item.find_first_of("\r\n") != std::string::npos) {
      result.error = "item " + std::to_string(i + 1) + " holds a line break";
      return result;
    }
    result.text += cp866::toUtf8(item);
    // SplitLines() takes the last of these as the end of the last line, so no extra item appears
    // on the way back.
    result.text += '\n';
  }
  // The item cut short is the last one read, so the count is also its number.
  if (!read.complete)
    result.error =
        "item " + std::to_string(read.items.size()) + " is cut short by the end of the file";
  return result;
}
