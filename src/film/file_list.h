#pragma once
// The film composer's file list: a framed window on the text screen listing the parent
// directory, the sub-directories and the files of the current directory that match a
// mask, in which files are marked in order (the frames of a film) and directories are
// entered. Keys come from the key feed. The list changes the current directory while it
// runs and makes the starting one current again at the end.

#include <cstdint>
#include <string_view>

#include "lists/record_list.h"
#include "types/pstr.h"

#pragma pack(push, 1)
struct FileEntry {
  PStr<22> entryText;  // name padded to 18, or a directory's to 13 followed by "<DIR>"
  std::uint8_t attr;   // DOS attribute from the search (0x10 = directory)
  std::uint16_t mark;  // marking order number, 0 = not marked
};
#pragma pack(pop)
static_assert(sizeof(FileEntry) == 26);

struct FileListState {
  RecordList fileEntries;  // the listed directory, recreated for every listing
};

extern FileListState fileList;

// Start-up step: the entry array, empty with element size 0.
void prepareFileEntries();

// Shows the list at columns left..left + 22 and rows top..bottom in frameAttr (frame and
// title) and bodyAttr (entries) and runs it until Enter on a file or Esc. On Enter,
// resultDirectory receives the current directory and resultNames (a record list of
// 13-byte names) one name per marked file in marking order, the file under the cursor
// counting as marked 1 when none is. The screen under the window is put back.
void runFileList(std::uint8_t left, std::uint8_t top, std::uint8_t bottom, std::uint8_t frameAttr,
                 std::uint8_t bodyAttr, std::string_view title, std::string_view mask,
                 PStr<255>& resultDirectory, RecordList& resultNames);
