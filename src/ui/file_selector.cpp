/*
 * Lets the user walk through directories and drives in a pick list until a file is chosen or Esc
 * is pressed. Every turn of the loop in FileSelect rebuilds the listing from the current
 * directory, shows it and acts on the chosen row; an empty name from that last step means another
 * turn. The listing lives in the global fileSelector, and the pick list's row number serves as the
 * index into entryList, so rows must be added in that list's order. The position in the tree is
 * the process's current directory, which is why the start directory is remembered and set again at
 * the end.
 */
#include "ui/file_selector.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bios/bios.h"
#include "dos/dos_drives.h"
#include "dos/dos_io.h"
#include "dos/dos_search.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/graph_state_stack.h"
#include "textkit/string_helpers.h"
#include "types/cp866.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"
#include "ui/key_codes.h"
#include "ui/pick_list.h"

FileSelectorState fileSelector;

namespace {

// Drives are numbered from A: as 1, so adding 64 gives the letter: 3 + 64 is 67, 'C', and 25 + 64
// is 89, 'Y'.
constexpr std::uint8_t kFirstHardDrive = 3;  // C:
constexpr std::uint8_t kLastDrive = 25;      // Y:
constexpr std::int16_t kListX = 300;
constexpr std::int16_t kListY = 100;
constexpr std::uint16_t kListRows = 10;
constexpr std::uint16_t kLongListRows = 20;  // for listings of more than 20 entries
constexpr std::size_t kFooterHead = 3;
constexpr std::size_t kFooterTail = 13;

// The letter must stay at index 3, where ActOnChoice reads it back. The label has 7 characters and
// so fits the 8 of SelectorEntry::name.
std::string DriveLabel(char letter) {
  return std::string("[ -") + letter + "- ]";
}

SelectorEntry EntryAt(const StrList& list, std::int16_t i) {
  SelectorEntry entry{};
  list.GetBlock(&entry, i);
  return entry;
}

void AddEntry(StrList& list, const SelectorEntry& entry) {
  list.AddBlock(&entry, sizeof entry);
}

// Drives have isDir set as well, so the bracket of their label is what tells them from
// directories.
bool IsDrive(const SelectorEntry& e) {
  return e.isDir && e.name.view().find('[') != std::string_view::npos;
}
bool IsParent(const SelectorEntry& e) {
  return e.name.view().find("..") != std::string_view::npos;
}

bool HoldsParent(const StrList& list) {
  PtrNode* cursor = nullptr;
  list.IterFirst(1, cursor);
  SelectorEntry entry{};
  while (StrList::NextBlock(cursor, &entry))
    if (entry.name.view() == "..") return true;
  return false;
}

// The entry's text before a directory's angle brackets.
std::string PlainText(const SelectorEntry& e, bool showExtensions) {
  std::string text = e.name.str();
  if (showExtensions && !e.name.empty() && !e.ext.empty()) text += "." + e.ext.str();
  return text;
}

// Changes the current directory; a change that fails ends the program with its I/O error,
// graphics mode closed and the directory named on standard error.
void ChangeDirOrEnd(std::string_view path) {
  int code = 0;
  {
    IoChecksOff checksOff;
    ChDir(path);
    code = IOResult();
  }
  if (code == 0) return;
  const std::string from = GetDir(0);
  CloseGraph();
  pc().writeStderr("quintor: cannot change to directory " + std::string(path) + " from " + from +
                   ": I/O error " + std::to_string(code) + "\n");
  pc().halt(code);
}

// A drive that cannot be entered shows a warning and leaves the directory as it was.
void EnterDrive(char letter) {
  const std::string remembered = GetDir(0);
  int code = 0;
  {
    IoChecksOff checksOff;
    // The path names the root, so a chosen drive is listed from its top, not from the directory
    // last current on it.
    ChDir(std::string(1, letter) + ":\\");
    code = IOResult();
  }
  if (code == 0) return;
  MessageBox("Внимание!"_cp, "Переход невозможен."_cp);
  ChangeDirOrEnd(remembered);
}

// The name chosen, or "" after a directory or drive was entered.
std::string ActOnChoice(std::uint16_t item) {
  const SelectorEntry entry = EntryAt(fileSelector.entryList, static_cast<std::int16_t>(item));
  // Cleared on every choice, so that a highlight is carried over just after going to the parent.
  fileSelector.lastDirLeft = "";
  // Drives and the parent also have isDir set and must be tested before the plain directory case.
  if (IsDrive(entry)) {
    EnterDrive(entry.name.view()[3]);
  } else if (entry.isDir && IsParent(entry)) {
    const std::string current = GetDir(0);
    // The last component is taken before moving up: "C:\GAMES\PICS" leaves "PICS".
    fileSelector.lastDirLeft = std::string_view(current).substr(current.rfind('\\') + 1);
    ChangeDirOrEnd("..");
  } else if (entry.isDir) {
    ChangeDirOrEnd(entry.ext.empty() ? entry.name.str() : entry.name.str() + "." + entry.ext.str());
  } else {
    // The dot is added even without an extension, so the name is not empty and ends the loop in
    // FileSelect.
    return entry.name.str() + "." + entry.ext.str();
  }
  return "";
}

void ShowListing(std::string_view title, bool showExtensions, std::uint8_t& key,
                 std::uint16_t& item) {
  PickList list;
  PickListInit(list, kListX, kListY, title, FooterText(GetDir(0)));
  list.selectColors = csPanel;
  list.rowColors = csListSelect;
  list.bodyColors = csListSelect;
  list.titleColors = csListSelect;
  list.footerColors = csListSelect;
  list.visibleRows = kListRows;
  // 18 characters of 8 pixels make 144; with forceWidth the text width does not follow the names
  // listed.
  list.fixedWidth = (footerLimit + 3) * 8;
  list.forceWidth = true;
  list.shadow = true;
  int highlight = 0;
  const std::int16_t count = fileSelector.entryList.Count();
  for (std::int16_t i = 1; i <= count; ++i) {
    const SelectorEntry entry = EntryAt(fileSelector.entryList, i);
    // After leaving C:\GAMES\PICS for its parent, the row of "PICS" is highlighted. Without a
    // match highlight stays 0 and the list starts at row 1, its default.
    if (entry.isDir && PlainText(entry, showExtensions) == fileSelector.lastDirLeft.view())
      highlight = i;
    PickListAdd(list, EntryText(entry, showExtensions));
  }
  if (highlight != 0) list.current = static_cast<std::uint8_t>(highlight);
  if (count > kLongListRows) list.visibleRows = kLongListRows;
  PickListDraw(list);
  PickListRun(list, key, item);
  PickListDone(list);
}

// Reads one component of a path from pos: the text up to the next "\", after which pos
// stands. Without a further "\" the component is empty and pos stays.
std::string_view NextComponent(std::string_view path, std::size_t& pos) {
  // The result is a view into path, whose text must outlive it. "C:\A\" yields "C:", "A" and then
  // the empty component that ends the walk in RelativePath.
  const std::size_t end = path.find('\\', pos);
  if (end == std::string_view::npos) return {};
  const std::string_view component = path.substr(pos, end - pos);
  pos = end + 1;
  return component;
}

}  // namespace

void ResetFileSelector() {
  fileSelector.driveList.Done();
  fileSelector.entryList.Done();
  fileSelector.lastDirLeft = "";
}

std::string EnsureBackslash(std::string_view s) {
  std::string out(s);
  // "C:" is left alone because "C:\" would mean the root instead of the current directory of that
  // drive.
  if (!out.empty() && out.back() != ':' && out.back() != '\\') out += '\\';
  return out;
}

std::string RelativePath(std::string_view from, std::string_view to) {
  const std::string a = UpperText(from), b = UpperText(to);
  std::size_t posA = 0, posB = 0;
  std::string_view componentA = NextComponent(a, posA);
  std::string_view componentB = NextComponent(b, posB);
  if (componentA != componentB) return b;
  std::string result;
  bool diverged = false;
  std::size_t common = 0;
  while (!componentA.empty()) {
    // posB already stands behind componentB, so p is where the rest of b starts if this component
    // is shared.
    const std::size_t p = posB;
    if (componentA != componentB || diverged) {
      result += "..\\";
      diverged = true;
    } else {
      common = p;
    }
    componentA = NextComponent(a, posA);
    componentB = NextComponent(b, posB);
  }
  // From "C:\A\B\" to "C:\A\X.MGM", common ends at 5 and B adds one step up, giving "..\X.MGM".
  return result + b.substr(common);
}

void BuildDriveList(std::uint16_t equipmentWord) {
  StrList& drives = fileSelector.driveList;
  drives.ListInit();
  // Bits 6 and 7 hold the number of floppy drives less one: 0x0040 gives 1 + 1 = 2, so A: and B:
  // are listed.
  const int floppies = ((equipmentWord >> 6) & 0b11) + 1;
  if (floppies >= 1) drives.AddString(DriveLabel('A'));
  if (floppies == 2) drives.AddString(DriveLabel('B'));
  for (std::uint8_t drive = kFirstHardDrive; drive <= kLastDrive; ++drive) {
    std::uint8_t blockDrive = 0;
    if (QueryDriveParams(drive, blockDrive) && blockDrive >= 2 && blockDrive <= 30)
      drives.AddString(DriveLabel(static_cast<char>(drive + 64)));
  }
}

void ScanDirectory(std::string_view mask, std::uint8_t attribute, StrList& list) {
  const std::string current = GetDir(0);
  // A root such as "C:\" has exactly 3 characters.
  const bool atRoot = current.size() == 3;
  SearchRec search;
  FindFirst(EnsureBackslash(current) + std::string(mask), attribute, search);
  for (; DosError() == 0; FindNext(search)) {
    const std::string_view found = search.name.view();
    // A DOS search also returns plain files when other attributes are asked for. The exact
    // comparison keeps the scans of ReadDirectory apart, so one mask does not list a file twice.
    if (search.attr != attribute || found == ".") continue;
    SelectorEntry entry{};
    // Handled apart because splitting ".." at its first dot would leave an empty name.
    if (found == "..") {
      // One parent entry per reading: the list is emptied when a reading starts.
      if (HoldsParent(list)) continue;
      entry.name = "..";
      entry.ext = "";
    } else {
      const std::size_t dot = found.find('.');
      entry.name = found.substr(0, std::min<std::size_t>(dot, 8));
      entry.ext = dot == std::string_view::npos ? std::string_view() : found.substr(dot + 1, 3);
    }
    entry.isDir = (search.attr & kAttrDirectory) != 0;
    // Capitals for directories and small letters for files set the two apart in the listing.
    entry.name = entry.isDir ? UpperText(entry.name) : LowerText(entry.name);
    entry.ext = entry.isDir ? UpperText(entry.ext) : LowerText(entry.ext);
    if (found == ".." && atRoot) continue;
    AddEntry(list, entry);
  }
}

void SortEntries(StrList& list) {
  std::vector<SelectorEntry> entries;
  PtrNode* cursor = nullptr;
  list.IterFirst(1, cursor);
  SelectorEntry entry{};
  while (StrList::NextBlock(cursor, &entry)) entries.push_back(entry);
  // Stability keeps the order of the masks for equal names: with "*.exe,*.com", a.exe stays ahead
  // of a.com.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const SelectorEntry& l, const SelectorEntry& r) { return l.name.view() < r.name.view(); });
  list.ListInit();
  for (const SelectorEntry& e : entries) AddEntry(list, e);
}

void ReadDirectory(std::string_view maskList) {
  fileSelector.entryList.ListInit();
  // Files are collected and sorted on their own, then appended, so that they follow the
  // directories instead of mixing with them.
  StrList files;
  std::string_view rest = maskList;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // Without a comma, substr takes the whole rest, which is the last mask.
    const std::string_view mask = rest.substr(0, comma);
    ScanDirectory(mask, kAttrArchive, files);
    ScanDirectory(mask, 0x00, files);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  SortEntries(files);
  // Directories are searched with "*.*" whatever the masks are, so the user can always move on.
  ScanDirectory("*.*", kAttrDirectory, fileSelector.entryList);
  SortEntries(fileSelector.entryList);
  PtrNode* cursor = nullptr;
  files.IterFirst(1, cursor);
  SelectorEntry entry{};
  while (StrList::NextBlock(cursor, &entry)) AddEntry(fileSelector.entryList, entry);
}

// Has to run after ReadDirectory, which empties entryList; the drives thus end the listing.
void AddDriveEntries() {
  PtrNode* cursor = nullptr;
  fileSelector.driveList.IterFirst(1, cursor);
  PStr<255> label;
  while (StrList::NextString(cursor, label)) {
    SelectorEntry entry{};
    entry.name = label;
    entry.ext = "";
    entry.isDir = true;
    AddEntry(fileSelector.entryList, entry);
  }
}

std::string EntryText(const SelectorEntry& entry, bool showExtensions) {
  std::string text = PlainText(entry, showExtensions);
  if (entry.isDir && (text.empty() || text[0] != '[')) text = "<" + text + ">";
  return text;
}

std::string FooterText(std::string_view directory) {
  std::string footer = EnsureBackslash(directory);
  // "C:\GAMES\QUINTOR\PICS\" has 22 characters and becomes "C:\...QUINTOR\PICS\". At 16 or more
  // characters the head of 3 and the tail of 13 cannot overlap.
  if (footer.size() > footerLimit)
    footer = footer.substr(0, kFooterHead) + "..." + footer.substr(footer.size() - kFooterTail);
  return footer;
}

std::string FileSelect(std::string_view maskList, bool showExtensions, std::string_view title,
                       std::string_view /*footerMask*/) {
  PushGraphState();
  SetLineStyle(SolidLn, 0, NormWidth);
  SetWriteMode(CopyPut);
  SetTextStyle(DefaultFont, HorizDir, 1);
  fileSelector.lastDirLeft = "";
  BuildDriveList(pc().bios().equipmentWord());
  fileSelector.entryList.ListInit();
  const std::string start = GetDir(0);
  std::uint8_t key = 0;
  std::string name;
  do {
    ReadDirectory(maskList);
    AddDriveEntries();
    std::uint16_t item = 0;
    ShowListing(title, showExtensions, key, item);
    if (key != kKeyEsc) name = ActOnChoice(item);
  } while (key != kKeyEsc && name.empty());
  // Must come before the change back to start, since GetDir still has to give the directory the
  // file was chosen in.
  std::string result = RelativePath(EnsureBackslash(start), EnsureBackslash(GetDir(0)) + name);
  if (key == kKeyEsc) result.clear();
  fileSelector.entryList.Done();
  fileSelector.driveList.Done();
  ChangeDirOrEnd(start);
  PopGraphState();
  return result;
}
