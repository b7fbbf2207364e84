#include "script/script.h"

#include <optional>
#include <string>
#include <string_view>

#include "demo/demo_settings.h"
#include "machine/machine.h"
#include "script/script_pointer.h"

ScriptState script;

void ResetScript() {
  script = ScriptState{};
}

void ScriptError() {
  pc().writeStdout("\a\a\a");
  pc().halt(0);
}

void RequireScriptText() {
  if (script.scriptMode && script.scriptText.empty()) ScriptError();
}

void UpcaseScriptLetters() {
  for (std::size_t i = 0; i < script.scriptText.size(); ++i) {
    char& c = script.scriptText.chars[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
  return low <= value && value <= high;
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number read from the script: its value, whether any text stood for it, and where the
// script goes on.
struct Number {
  std::int32_t value = 0;
  bool given = false;
  std::size_t next = 0;
};

// Converts the text of a number; empty text means 0 and text that does not convert is a
// bad script.
std::int32_t Convert(std::string_view text) {
  if (text.empty()) return 0;
  const std::optional<std::int32_t> value = ConvertInteger(text);
  if (!value) ScriptError();
  return *value;
}

// The run of digits (and minus signs when allowed) from pos. The character that ends the
// run, normally the blank before the next token, goes with the number.
Number ReadNumber(std::string_view s, std::size_t pos, bool minusAllowed) {
  std::size_t end = pos;
  while (end < s.size() && (IsDigit(s[end]) || (minusAllowed && s[end] == '-'))) ++end;
  Number n;
  n.value = Convert(s.substr(pos, end - pos));
  n.given = end > pos;
  n.next = end < s.size() ? end + 1 : end;
  return n;
}

std::int16_t Word(std::int32_t value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace

void NextScriptToken(PStr<255>& token, std::int16_t& arg1, std::int16_t& arg2) {
  // A copy: the rest is written back into scriptText, which must not overlap its source.
  const std::string unread(script.scriptText.view());
  std::string_view s = unread;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.empty()) {
    script.scriptText = "";
    token = "E";
    return;
  }
  const char c0 = s[0];
  const bool hasSecond = s.size() > 1;
  const char c1 = hasSecond ? s[1] : '\0';
  std::string text(1, c0);
  std::size_t used = 1;
  bool runCallback = false;

  if (c0 == 'M' && hasSecond && (c1 == ',' || c1 == '-' || IsDigit(c1))) {
    // M x,y: x runs to the next comma or the end of the script, y is a signed number.
    const std::size_t comma = s.find(',', 1);
    const std::size_t xEnd = comma == std::string_view::npos ? s.size() : comma;
    const std::int32_t x = Convert(s.substr(1, xEnd - 1));
    const Number y = ReadNumber(s, xEnd < s.size() ? xEnd + 1 : xEnd, true);
    arg1 = Word(x);
    arg2 = Word(y.value);
    used = y.next;
  } else if (c0 == 'M' && c1 == 'B') {
    const Number n = ReadNumber(s, 2, true);
    if (n.given && n.value != 1 && n.value != 2) ScriptError();
    text = "MB";
    arg1 = Word(n.value);
    used = n.next;
  } else if (c0 == 'C') {
    runCallback = script.scriptCallback != nullptr;
  } else if (c0 == 'D') {
    const Number n = ReadNumber(s, 1, false);
    if (n.given) script.scriptPause = Word(n.value);
    arg1 = Word(n.value);
    used = n.next;
  } else if (c0 == '_' && hasSecond) {
    text += c1;
    used = 2;
  } else if (c0 == 'M' && c1 == 'S') {
    script.savedPointerX = script.scriptPointerX;
    script.savedPointerY = script.scriptPointerY;
    text = "MS";
    used = 2;
  } else if (c0 == 'M' && c1 == 'R') {
    arg1 = script.savedPointerX;
    arg2 = script.savedPointerY;
    text = "MR";
    used = 2;
  } else if ((c0 == 'G' && c1 == 'B') || c0 == 'P') {
    const Number n = ReadNumber(s, c0 == 'P' ? 1 : 2, false);
    if (c0 == 'G') text = "GB";
    arg1 = Word(n.value);
    used = n.next;
  } else if (c0 == 'K' && (c1 == 'U' || c1 == 'D')) {
    text += c1;
    used = 2;
  } else {
    ScriptError();
  }

  script.scriptText = s.substr(used);
  token = text;
  if (runCallback) {
    HideScriptPointer(script.scriptPointerX, script.scriptPointerY);
    script.scriptCallback();
    ShowScriptPointer(script.scriptPointerX, script.scriptPointerY);
  }
}
