#include "film/line_editor.h"

#include <algorithm>
#include <string>

#include "film/key_feed.h"
#include "textkit/text_output.h"

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kHome = 'G';
constexpr std::uint8_t kLeft = 'K';
constexpr std::uint8_t kRight = 'M';
constexpr std::uint8_t kEnd = 'O';
constexpr std::uint8_t kIns = 'R';
constexpr std::uint8_t kDel = 'S';

struct LineEdit {
  std::string text;
  int width = 1;
  int maxLength = 0;
  int row = 1;         // in the window
  int fieldStart = 1;  // window column of the field's first character
  std::uint8_t fieldAttr = 0;
  int firstShown = 1;  // 1-based position of the text's first character shown
  int offset = 0;      // cursor column within the field, 0-based
  bool insert = true;
  bool fresh = true;  // the first typed character replaces the whole text

  int length() const { return static_cast<int>(text.size()); }
  int place() const { return firstShown + offset; }  // 1-based position at the cursor
};

// The page that holds the text's end: whole fields of text before it.
void ToLastPage(LineEdit& e) {
  e.firstShown = e.width * (e.length() / e.width) + 1;
  e.offset = e.length() % e.width;
}

void ShowField(const LineEdit& e) {
  std::string shown;
  for (int i = 0; i < e.width; ++i) {
    const int p = e.firstShown + i;
    shown += p >= 1 && p <= e.length() ? e.text[p - 1] : ' ';
  }
  WriteAt(shown, textKit.windowTop + e.row - 1, textKit.windowLeft + e.fieldStart - 1, e.fieldAttr);
  MoveCursor(e.fieldStart + e.offset, e.row);
}

void Backspace(LineEdit& e) {
  if (e.text.empty() || (e.firstShown <= 1 && e.offset <= 0)) return;
  const int before = e.place() - 1;
  if (before >= 1 && before <= e.length()) e.text.erase(before - 1, 1);
  if (e.offset <= 0)
    --e.firstShown;
  else
    --e.offset;
}

void Right(LineEdit& e) {
  if (e.offset < e.width - 1 && e.firstShown + e.offset < e.length() + 1)
    ++e.offset;
  else if (e.firstShown < e.length() - e.width + 1)
    ++e.firstShown;
}

void End(LineEdit& e) {
  ToLastPage(e);
  // A cursor at the start of a page shows the two characters before it as well, as long
  // as that keeps it inside the field.
  if (e.offset < 2 && e.length() > 2 && e.offset + 2 < e.width) {
    e.firstShown -= 2;
    e.offset += 2;
  }
}

void Type(LineEdit& e, char ch) {
  if (e.length() >= e.maxLength && e.insert) return;
  if (e.fresh) {
    e.text.clear();
    e.firstShown = 1;
    e.offset = 0;
  }
  const int p = std::min(e.place(), e.length() + 1);
  if (e.insert) {
    e.text.insert(static_cast<std::size_t>(p - 1), 1, ch);
  } else if (p <= e.maxLength) {
    if (p <= e.length())
      e.text[p - 1] = ch;
    else
      e.text += ch;
  }
  if (e.place() == e.maxLength) return;
  if (e.offset == e.width - 1)
    ++e.firstShown;
  else
    ++e.offset;
}

// Acts on one extended key; Ins and Del also turn the fresh flag off themselves.
void ExtendedKey(LineEdit& e, std::uint8_t scan) {
  switch (scan) {
    case kHome:
      e.firstShown = 1;
      e.offset = 0;
      break;
    case kLeft:
      if (e.offset > 0)
        --e.offset;
      else if (e.firstShown != 1)
        --e.firstShown;
      break;
    case kRight:
      Right(e);
      break;
    case kEnd:
      End(e);
      break;
    case kIns:
      e.insert = !e.insert;
      break;
    case kDel:
      if (!e.text.empty() && e.place() <= e.length()) e.text.erase(e.place() - 1, 1);
      break;
    default:
      break;
  }
}

}  // namespace

bool editLine(std::string_view prompt, std::uint8_t row, std::uint8_t column, std::uint8_t width,
              std::uint8_t maxLength, std::uint8_t promptAttr, std::uint8_t fieldAttr,
              PStr<255>& text) {
  WriteAt(prompt, textKit.windowTop + row - 1, textKit.windowLeft + column - 1, promptAttr);
  LineEdit e;
  e.text = text.view();
  e.width = std::max<int>(width, 1);
  e.maxLength = maxLength;
  e.row = row;
  e.fieldStart = column + static_cast<int>(prompt.size());
  e.fieldAttr = fieldAttr;
  ToLastPage(e);
  ShowField(e);
  for (;;) {
    const FeedKey key = readFeedKey();
    if (!key.extended && (key.code == kFeedEnter || key.code == kFeedEsc)) {
      text = e.text;
      return key.code == kFeedEnter;
    }
    if (key.extended) {
      ExtendedKey(e, key.code);
    } else if (key.code == kBackspace) {
      Backspace(e);
    } else {
      Type(e, static_cast<char>(key.code));
    }
    // Ins changes nothing on the screen; Del redraws the field as every other key does,
    // so that the deleted character does not stay in view.
    if (!(key.extended && key.code == kIns)) ShowField(e);
    e.fresh = false;
  }
}
