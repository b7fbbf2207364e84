/*
 * Lets files be picked in order from a framed list on the text screen, driven by the key feed. A
 * listing is read from the current directory into the shared array fileList.fileEntries, whose
 * entries are numbered from 1, then sorted by name and grouped. The key handlers move a ListView
 * over that array or change the marks stored in it, and redraw the rows affected. Enter on a file
 * turns the marks into the result names; Esc leaves both results as they were.
 */
#include "film/file_list.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "dos/dos_io.h"
#include "dos/dos_search.h"
#include "film/key_feed.h"
#include "textkit/record_sort.h"
#include "textkit/string_helpers.h"
#include "textkit/text_output.h"
#include "textkit/text_windows.h"

FileListState fileList;

namespace {

constexpr std::uint8_t kEntrySize = sizeof(FileEntry);
static_assert(sizeof(PStr<12>) == 13, "the result names are 13-byte elements");
constexpr std::uint8_t kDirectory = 0x10;
constexpr std::uint8_t kFileSearch = 0xEF;  // every attribute but the directory bit
constexpr std::size_t kDirNameWidth = 13;
constexpr std::size_t kFileTextWidth = 18;
constexpr std::size_t kNameChars = 12;
constexpr int kListWidth = 22;  // columns right of the left frame line
constexpr int kMarkColumn = 1;  // window columns of the mark and the text
constexpr int kTextColumn = 4;
constexpr int kMarkWidth = 3;
constexpr std::uint8_t kCursorMarkAttr = 0x0E;
constexpr std::uint8_t kCursorTextAttr = 0x03;
constexpr std::uint8_t kMarkAttr = 0x17;
constexpr BorderChars kListFrame{0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};  // ╒ ╕ ╘ ╛ ═ │

constexpr std::uint8_t kSpace = ' ';
constexpr std::uint8_t kHome = 'G';
constexpr std::uint8_t kUp = 'H';
constexpr std::uint8_t kPgUp = 'I';
constexpr std::uint8_t kEnd = 'O';
constexpr std::uint8_t kDown = 'P';
constexpr std::uint8_t kPgDn = 'Q';

// --- the entry array ---

RecordList& Entries() {
  return fileList.fileEntries;
}
int EntryCount() {
  return Entries().count;
}

// Returns a copy and moves the array's current position; a changed entry has to go back through
// PutEntry.
FileEntry EntryAt(int i) {
  FileEntry e{};
  Seek(Entries(), static_cast<std::int16_t>(i));
  GetCurrent(Entries(), &e);
  return e;
}

void PutEntry(int i, const FileEntry& e) {
  Seek(Entries(), static_cast<std::int16_t>(i));
  PutCurrent(Entries(), &e);
}

void AddEntry(std::string_view text, std::uint8_t attr) {
  FileEntry e{};
  e.entryText = text;
  e.attr = attr;
  e.mark = 0;
  AppendRecord(Entries(), &e);
}

bool IsDirectory(const FileEntry& e) {
  return (e.attr & kDirectory) != 0;
}

// The entry's name: its text up to the first blank, at most 12 characters.
std::string NameOf(const FileEntry& e) {
  const std::string_view text = e.entryText.view();
  return std::string(text.substr(0, std::min(text.find(' '), kNameChars)));
}

// False when DOS refuses the path. Reading IOResult also clears the error, so a failed attempt
// does not disturb later file calls.
bool ChangeDir(std::string_view path) {
  IoChecksOff checksOff;
  ChDir(path);
  return IOResult() == 0;
}

// Finds out whether there is a parent by going there: at a drive's root the change fails and no
// ".." is added. The way back matters, since the searches that follow work in the current
// directory.
void AddParentEntry(const std::string& directory) {
  if (!ChangeDir("..")) return;
  ChangeDir(directory);
  AddEntry("..", kDirectory);
}

void AddSearchEntries(std::string_view mask, std::uint8_t attr, bool directoriesOnly) {
  SearchRec s;
  for (FindFirst(mask, attr, s); DosError() == 0; FindNext(s)) {
    // A DOS search for directories returns ordinary files as well, so they are filtered out here.
    // "." and ".." are dropped because AddParentEntry has already dealt with the parent.
    if (directoriesOnly &&
        ((s.attr & kDirectory) == 0 || s.name.view() == "." || s.name.view() == ".."))
      continue;
    AddEntry(s.name.view(), s.attr);
  }
}

// Orders the array by entry text, still the bare name at this point. The sort works on raw copies
// of kEntrySize bytes, which the callbacks fetch, compare and store.
void SortEntries() {
  SortRecords(
      static_cast<std::uint16_t>(EntryCount()), kEntrySize,
      [](std::uint16_t i, void* buffer) {
        const FileEntry e = EntryAt(i);
        std::memcpy(buffer, &e, kEntrySize);
      },
      [](const void* a, const void* b) {
        FileEntry ea{}, eb{};
        std::memcpy(&ea, a, kEntrySize);
        std::memcpy(&eb, b, kEntrySize);
        return ea.entryText.view() < eb.entryText.view();
      },
      [](std::uint16_t i, const void* buffer) {
        FileEntry e{};
        std::memcpy(&e, buffer, kEntrySize);
        PutEntry(i, e);
      });
}

// "..", then the other directories, then the files, each group in sorted order; the
// texts padded to the widths the window shows.
void GroupAndPad() {
  std::vector<FileEntry> all;
  for (int i = 1; i <= EntryCount(); ++i) all.push_back(EntryAt(i));
  auto rank = [](const FileEntry& e) {
    return e.entryText.view() == ".." ? 0 : IsDirectory(e) ? 1 : 2;
  };
  // Stability keeps the name order from SortEntries inside each group.
  std::stable_sort(all.begin(), all.end(),
                   [&](const FileEntry& a, const FileEntry& b) { return rank(a) < rank(b); });
  // The array is emptied only now that all holds a copy of its entries.
  RecordListInit(Entries(), kEntrySize);
  for (FileEntry& e : all) {
    // Both forms come to 18 characters: 13 + 5 for a directory, 18 for a file.
    e.entryText = IsDirectory(e) ? PadRight(e.entryText.view(), kDirNameWidth) + "<DIR>"
                                 : PadRight(e.entryText.view(), kFileTextWidth);
    AppendRecord(Entries(), &e);
  }
}

void ListDirectory(std::string_view mask) {
  // Discards an error code left over from earlier file calls.
  IOResult();
  RecordListInit(Entries(), kEntrySize);
  const std::string directory = GetDir(0);
  AddParentEntry(directory);
  AddSearchEntries("*.*", kDirectory, true);
  AddSearchEntries(mask, kFileSearch, false);
  SortEntries();
  GroupAndPad();
}

// --- the window ---

struct ListView {
  int left = 1;
  int top = 1;
  int visible = 1;  // rows inside the frame
  std::uint8_t bodyAttr = 0;
  int first = 1;   // entry shown on the first row
  int cursor = 1;  // entry under the cursor
};

// Draws one entry if it is in view and ignores it otherwise. With first = 5, entry 7 falls on row
// 3, three lines below the frame's top.
void DrawRow(const ListView& v, int entry) {
  const int row = entry - v.first + 1;
  if (row < 1 || row > v.visible) return;
  const int screenRow = v.top + row;
  // Rows past the last entry are blanked, so a short listing leaves nothing of a longer one. 21
  // blanks fill the space between the frame lines.
  if (entry > EntryCount()) {
    WriteAt(std::string(kListWidth - 1, ' '), screenRow, v.left + 1, v.bodyAttr);
    return;
  }
  const FileEntry e = EntryAt(entry);
  const bool atCursor = entry == v.cursor;
  const std::string mark = e.mark != 0 ? std::to_string(e.mark) : "";
  WriteAt(PadRight(mark, kMarkWidth), screenRow, v.left + kMarkColumn,
          atCursor ? kCursorMarkAttr : kMarkAttr);
  WriteAt(e.entryText.view(), screenRow, v.left + kTextColumn,
          atCursor ? kCursorTextAttr : v.bodyAttr);
}

void DrawAll(const ListView& v) {
  for (int entry = v.first; entry < v.first + v.visible; ++entry) DrawRow(v, entry);
}

// --- keys ---

void Up(ListView& v) {
  if (v.cursor <= 1) return;
  // On the first row the window's contents move down a line, so two rows need drawing: the one the
  // cursor left, to lose its highlight, and the new one.
  if (v.cursor == v.first) {
    ShiftWindowDown(1);
    --v.first;
  }
  --v.cursor;
  DrawRow(v, v.cursor + 1);
  DrawRow(v, v.cursor);
}

void Down(ListView& v) {
  if (v.cursor >= EntryCount()) return;
  if (v.cursor == v.first + v.visible - 1) {
    ShiftWindowUp(1);
    ++v.first;
  }
  ++v.cursor;
  DrawRow(v, v.cursor - 1);
  DrawRow(v, v.cursor);
}

// Moves back by one row less than a page, keeping the old first entry in view under the cursor.
// With 9 rows and first = 20, first becomes 12 and entry 20 is on the last row. Near the start the
// window stops at entry 1, and from there the cursor itself goes to 1.
void PageUp(ListView& v) {
  if (v.cursor <= 1) return;
  const int e = v.first - v.visible + 1;
  if (e > 1) {
    v.cursor = v.first;
    v.first = e;
  } else if (v.first == 1) {
    v.cursor = 1;
  } else {
    v.first = 1;
    v.cursor = v.visible;
  }
  DrawAll(v);
}

// Moves on by h, one row less than a page, with the cursor on the new first row. With 9 rows and
// first = 1, 30 entries give first = 9; 12 entries give first = 4, the last full window. Once the
// end is in view the cursor goes to the last entry.
void PageDown(ListView& v) {
  const int last = EntryCount();
  if (v.cursor >= last) return;
  const int h = v.visible - 1;
  if (last >= v.first + 2 * h) {
    v.first += h;
    v.cursor = v.first;
  } else if (v.first + h < last) {
    v.first = last - h;
    v.cursor = v.first;
  } else {
    v.cursor = last;
  }
  DrawAll(v);
}

void ToEnd(ListView& v) {
  // The lower limit of 1 keeps cursor and first valid when the list is empty.
  v.cursor = std::max(EntryCount(), 1);
  v.first = std::max(EntryCount() - v.visible + 1, 1);
  DrawAll(v);
}

void ToStart(ListView& v) {
  v.first = 1;
  v.cursor = 1;
  DrawAll(v);
}

int HighestMark() {
  int highest = 0;
  for (int i = 1; i <= EntryCount(); ++i) highest = std::max<int>(highest, EntryAt(i).mark);
  return highest;
}

// Keeps the marks numbered 1 to n without gaps, which FillResults relies on. A new mark takes the
// next number; removing one lowers those above it, so taking 2 out of 1, 2, 3 leaves 1 and 2.
// Directories are not marked.
void ToggleMark(ListView& v) {
  if (v.cursor > EntryCount()) return;
  FileEntry e = EntryAt(v.cursor);
  if (IsDirectory(e)) return;
  if (e.mark == 0) {
    e.mark = static_cast<std::uint16_t>(HighestMark() + 1);
    PutEntry(v.cursor, e);
    DrawRow(v, v.cursor);
    return;
  }
  const std::uint16_t m = e.mark;
  for (int i = 1; i <= EntryCount(); ++i) {
    FileEntry other = EntryAt(i);
    if (i == v.cursor)
      other.mark = 0;
    else if (other.mark > m)
      --other.mark;
    PutEntry(i, other);
  }
  // Other rows' numbers may have changed, so one row is not enough.
  DrawAll(v);
}

// The entry whose name is name, or 1.
int FindByName(const std::string& name) {
  for (int i = 1; i <= EntryCount(); ++i)
    if (NameOf(EntryAt(i)) == name) return i;
  return 1;
}

void EnterDirectory(ListView& v, const FileEntry& e, std::string_view mask) {
  std::string path = GetDir(0);
  // The directory being left, noted before the change: OLD for C:\FILMS\OLD.
  const std::string left = path.substr(path.find_last_of('\\') + 1);
  if (path.back() != '\\') path += '\\';
  ChangeDir(path + NameOf(e));
  // Builds new entries with mark 0, so marks do not survive a change of directory.
  ListDirectory(mask);
  v.first = 1;
  v.cursor = 1;
  // Going up puts the cursor on the directory just left. If that lies below the window it becomes
  // the last row: entry 12 with 9 rows gives first = 4.
  if (e.entryText.view().substr(0, 2) == "..") {
    v.cursor = FindByName(left);
    if (v.cursor > v.visible) v.first = v.cursor - v.visible + 1;
  }
  DrawAll(v);
}

// Appends one name per mark, in marking order, to whatever resultNames already holds. The names
// are cut at 12 characters from the padded text, so a shorter one keeps its trailing blanks.
void FillResults(PStr<255>& resultDirectory, RecordList& resultNames) {
  resultDirectory = GetDir(0);
  for (int m = 1; m <= HighestMark(); ++m) {
    for (int i = 1; i <= EntryCount(); ++i) {
      const FileEntry e = EntryAt(i);
      if (e.mark != m) continue;
      const PStr<12> name(e.entryText.view().substr(0, kNameChars));
      AppendRecord(resultNames, &name);
    }
  }
}

}  // namespace

void prepareFileEntries() {
  RecordListInit(fileList.fileEntries, 0);
}

void runFileList(std::uint8_t left, std::uint8_t top, std::uint8_t bottom, std::uint8_t frameAttr,
                 std::uint8_t bodyAttr, std::string_view title, std::string_view mask,
                 PStr<255>& resultDirectory, RecordList& resultNames) {
  const std::string startDirectory = GetDir(0);
  ListDirectory(mask);
  FramedWindow window;
  OpenFramedWindow(window, left, top, left + kListWidth, bottom, kListFrame, frameAttr, bodyAttr,
                   title);
  ListView v;
  v.left = left;
  v.top = top;
  v.visible = std::max(bottom - top - 1, 1);
  v.bodyAttr = bodyAttr;
  DrawAll(v);
  for (;;) {
    const FeedKey key = readFeedKey();
    if (!key.extended && key.code == kFeedEsc) break;
    // The count check makes Enter do nothing in an empty list.
    if (!key.extended && key.code == kFeedEnter && v.cursor <= EntryCount()) {
      FileEntry e = EntryAt(v.cursor);
      if (IsDirectory(e)) {
        EnterDirectory(v, e, mask);
        continue;
      }
      // With no marks the file under the cursor is taken; once there are marks, they alone decide.
      if (HighestMark() == 0) {
        e.mark = 1;
        PutEntry(v.cursor, e);
      }
      FillResults(resultDirectory, resultNames);
      break;
    }
    // The cursor keys share their codes with letters: 'H' is Up only when the key is extended, and
    // a typed H is ignored.
    if (!key.extended) {
      if (key.code == kSpace) ToggleMark(v);
      continue;
    }
    switch (key.code) {
      case kHome:
        ToStart(v);
        break;
      case kUp:
        Up(v);
        break;
      case kPgUp:
        PageUp(v);
        break;
      case kEnd:
        ToEnd(v);
        break;
      case kDown:
        Down(v);
        break;
      case kPgDn:
        PageDown(v);
        break;
      default:
        break;
    }
  }
  // Comes after FillResults, which reports the directory current at that moment.
  ChangeDir(startDirectory);
  ClearRecords(fileList.fileEntries);
  CloseFramedWindow(window);
}
