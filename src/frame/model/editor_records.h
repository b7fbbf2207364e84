#pragma once
// The six record arrays of the editor's state: the five lists of frame objects kept while
// a film shows a frame, and the index of the frame's wireframe objects. The frame player
// empties them at the start of every play; the scenes create them at start-up and empty
// them when the lecture ends.

#include <cstdint>

#include "lists/record_list.h"

// One wireframe object of the frame last played.
#pragma pack(push, 1)
struct ObjectIndexEntry {
  std::int32_t position;  // file position of the object's point count
  std::uint8_t color;
  std::int16_t lineStyle;
  std::int16_t linePattern;
  std::int16_t lineThickness;
};
#pragma pack(pop)
static_assert(sizeof(ObjectIndexEntry) == 11);

struct EditorRecords {
  RecordList musicObjects;       // 21-byte elements
  RecordList transitionWindows;  // 89
  RecordList speakerObjects;     // 95
  RecordList activeWindows;      // 103
  RecordList functionWindows;    // 18
  RecordList objectIndex;        // 11
};

extern EditorRecords editorRecords;

// The six arrays as at load time: empty and without element sizes, until they are created.
void ResetEditorRecords();
// Creates the six arrays empty with their element sizes, in that order.
void CreateEditorRecords();
// Empties them one after another; they keep their element sizes.
void EmptyEditorRecords();
