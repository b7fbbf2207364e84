/*
 * Resets, creates and empties the editor's record lists by walking one table of lists and element
 * sizes, so the three operations cover the same lists in the same order.
 */
#include "frame/model/editor_records.h"

EditorRecords editorRecords;

namespace {

struct ArrayOf {
  RecordList EditorRecords::*list;
  std::uint8_t elemSize;
};

// Each size must equal that of the packed image appended to the list.
constexpr ArrayOf kArrays[] = {
    {&EditorRecords::musicObjects, 21},    {&EditorRecords::transitionWindows, 89},
    {&EditorRecords::speakerObjects, 95},  {&EditorRecords::activeWindows, 103},
    {&EditorRecords::functionWindows, 18}, {&EditorRecords::objectIndex, sizeof(ObjectIndexEntry)},
};

}  // namespace

void ResetEditorRecords() {
  for (const ArrayOf& a : kArrays) ClearRecords(editorRecords.*a.list);
}

void CreateEditorRecords() {
  for (const ArrayOf& a : kArrays) RecordListInit(editorRecords.*a.list, a.elemSize);
}

void EmptyEditorRecords() {
  for (const ArrayOf& a : kArrays) {
    ClearRecords(editorRecords.*a.list);
    RecordListInit(editorRecords.*a.list, a.elemSize);
  }
}
