/*
 * Applies editing keys and typed characters to the working text of the focused line.
 * LoadWorkingText fills it, EditLineKey and TypeIntoLine change it together with cursor and
 * scroll, and TrimmedText removes the padding again before it is stored. The text position being
 * edited is scroll + cursor - 1, so a step left or right moves the cursor until it reaches the
 * edge of the box and the scroll after that. The line's record is changed here only for the undo
 * text.
 */
#include "ui/field_edit.h"

namespace {

constexpr std::size_t kWorkingLength = 255;

void DeleteAt(std::string& text, int position) {
  if (position >= 1 && static_cast<std::size_t>(position) <= text.size())
    text.erase(static_cast<std::size_t>(position - 1), 1);
}

// Pads the text with blanks so that position exists.
void Reach(std::string& text, int position) {
  if (text.size() < static_cast<std::size_t>(position))
    text.resize(static_cast<std::size_t>(position), ' ');
}

void MoveLeft(LineEdit& e) {
  if (e.cursor > 1) {
    --e.cursor;
    e.windowOnly = true;
  } else if (e.scroll > 1) {
    --e.scroll;
  }
}

// With width 5 and maxLen 8 the cursor stops in cell 5 and the scroll then runs up to 4, which is
// position 8.
void MoveRight(LineEdit& e, const FieldEditState& line) {
  if (e.cursor < line.width) {
    ++e.cursor;
    e.windowOnly = true;
  } else if (e.pos() < line.maxLen) {
    ++e.scroll;
  }
}

// The cursor goes just after the last non-blank character, the window scrolled so that as
// much of the text as fits stays in view.
void MoveToEnd(LineEdit& e, const FieldEditState& line) {
  const std::size_t last = e.text.find_last_not_of(' ');
  // find_last_not_of counts from 0, positions from 1, hence + 2: "AB" gives 1 + 2 = 3.
  const int p = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
  if (p == 1) {
    e.cursor = e.scroll = 1;
  } else if (e.scroll < p && p < e.scroll + line.width) {
    e.cursor = p - e.scroll + 1;
  } else {
    // For 12 characters and width 5, p is 13: the loop goes from cursor 2, scroll 12 to cursor 5,
    // scroll 9, still position 13.
    e.cursor = 2;
    e.scroll = p - 1;
    while (e.cursor < line.width && e.scroll > 1) {
      --e.scroll;
      ++e.cursor;
    }
  }
}

void Backspace(LineEdit& e) {
  if (e.pos() > 1) DeleteAt(e.text, e.pos() - 1);
  if (e.cursor > 1) {
    --e.cursor;
  } else if (e.scroll > 1) {
    --e.scroll;
  }
}

}  // namespace

void LoadWorkingText(LineEdit& edit, const FieldEditState& line) {
  edit.text.assign(line.text.view());
  edit.text.resize(kWorkingLength, ' ');
}

PStr<255> TrimmedText(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

void EditLineKey(LineEdit& e, FieldEditState& line, int key) {
  const bool changesText =
      key == kKeyBackspace || key == kKeyDel || key == kKeyCtrlY || key == kKeyCtrlN;
  if (changesText && line.readOnly) return;
  switch (key) {
    case kKeyLeft:
      MoveLeft(e);
      break;
    case kKeyRight:
      MoveRight(e, line);
      break;
    case kKeyHome:
      e.cursor = e.scroll = 1;
      break;
    case kKeyEnd:
      MoveToEnd(e, line);
      break;
    case kKeyBackspace:
      Backspace(e);
      break;
    case kKeyDel:
      // While the line is fresh, Del clears the whole text, just as a typed character would
      // replace it.
      if (e.fresh) {
        e.text.clear();
      } else {
        DeleteAt(e.text, e.pos());
      }
      break;
    case kKeyCtrlY:
      line.undoText = TrimmedText(e.text);
      e.text.clear();
      e.cursor = e.scroll = 1;
      return;
    case kKeyCtrlN:
      e.text.assign(line.undoText.view());
      e.cursor = e.scroll = 1;
      return;
    default:
      return;
  }
  e.fresh = false;
}

void TypeIntoLine(LineEdit& e, const FieldEditState& line, std::uint8_t ch) {
  if (line.readOnly || !line.allowed.contains(ch)) return;
  const char c = static_cast<char>(ch);
  if (e.fresh) {
    e.text.assign(1, c);
    e.cursor = e.scroll = 1;
  } else if (e.insertMode) {
    Reach(e.text, e.pos() - 1);
    e.text.insert(static_cast<std::size_t>(e.pos() - 1), 1, c);
    if (e.text.size() > kWorkingLength) e.text.resize(kWorkingLength);
  } else {
    Reach(e.text, e.pos());
    e.text[static_cast<std::size_t>(e.pos() - 1)] = c;
  }
  if (e.cursor < line.width) {
    ++e.cursor;
  } else if (e.scroll + e.cursor < line.maxLen) {
    ++e.scroll;
  }
  e.fresh = false;
  // In insert mode the tail is pushed out here: X typed before "ABCDE" with maxLen 5 leaves
  // "XABCD".
  if (e.text.size() > line.maxLen) e.text.resize(line.maxLen);
}
