#pragma once
// The file selector: the current directory's subdirectories, the files that match a list of
// masks and the machine's drives, shown in a pick list; choosing a directory or a drive
// moves there and lists it, choosing a file ends the selector with its path relative to the
// directory the call started in. The start directory is current again after every call.

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/str_list.h"
#include "types/pstr.h"

#pragma pack(push, 1)
// One block of entryList.
struct SelectorEntry {
  PStr<8> name;  // without extension; the drive label, or ".." for the parent entry
  PStr<3> ext;   // without the dot; empty for drives, the parent and names without one
  bool isDir;    // directories, the parent entry and drives
};
#pragma pack(pop)
static_assert(sizeof(SelectorEntry) == 14);

// Longest directory text the footer shows in full; it also sets the list's width.
inline constexpr std::uint8_t footerLimit = 15;

struct FileSelectorState {
  StrList driveList;      // drive labels "[ -A- ]", built at every call
  StrList entryList;      // SelectorEntry blocks of the listing on the screen
  PStr<255> lastDirLeft;  // the directory just left through the parent entry
};

extern FileSelectorState fileSelector;

void ResetFileSelector();

// Lets the user choose a file among those matching maskList ("*.exe,*.com,*.bat"); rows of
// files show their extension when showExtensions is set. Returns the chosen path relative
// to the start directory in capitals ("PICS\A.PCX", "..\X.MGM"), or "" after Esc.
// footerMask is accepted and not shown.
std::string FileSelect(std::string_view maskList, bool showExtensions, std::string_view title,
                       std::string_view footerMask);

// --- the selector's steps ---
// s with a "\" appended, unless it is empty or ends in ":" or "\".
std::string EnsureBackslash(std::string_view s);
// The path to, relative to the directory from (which ends in "\"), in capitals; to itself
// when the two lie on different drives.
std::string RelativePath(std::string_view from, std::string_view to);
// driveList anew: "[ -A- ]" (and "[ -B- ]" for exactly two floppies) after the floppy
// count of the equipment word, then every drive from C: on with a drive parameter block.
void BuildDriveList(std::uint16_t equipmentWord);
// entryList anew for the current directory: its subdirectories sorted by name, then the
// files matching maskList sorted by name. Drive entries are added by AddDriveEntries.
void ReadDirectory(std::string_view maskList);
// Adds the entries found for mask whose attribute byte is exactly attribute.
void ScanDirectory(std::string_view mask, std::uint8_t attribute, StrList& list);
// Sorts by name alone, equal names keeping their order.
void SortEntries(StrList& list);
void AddDriveEntries();
// The pick list's text for an entry: "<DIR>", "name" or "name.ext", a drive label as it is.
std::string EntryText(const SelectorEntry& entry, bool showExtensions);
// The footer for a directory: its text with a "\" at the end, shortened to its first 3 and
// last 13 characters around "..." when longer than footerLimit.
std::string FooterText(std::string_view directory);
