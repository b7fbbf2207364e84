#pragma once
// A doubly linked list of fixed-size records with a cursor, addressed by 1-based 16-bit
// position. Records are copied in and out by value, elemSize bytes at a time; the list
// owns its nodes and their data. Seeking walks from the nearest of first, cursor and last,
// so sequential access costs one step.

#include <cstdint>

struct RecordNode {
  RecordNode* prev = nullptr;
  std::uint8_t* data = nullptr;
  RecordNode* next = nullptr;
};

struct RecordList {
  RecordList() = default;
  ~RecordList();
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  RecordNode* first = nullptr;
  RecordNode* current = nullptr;  // the cursor
  RecordNode* last = nullptr;
  RecordNode* work = nullptr;     // scratch link while inserting and deleting
  std::int16_t currentIndex = 0;  // position of current, 1..count; 0 when empty
  std::uint8_t elemSize = 0;      // bytes in every record
  std::int16_t count = 0;
};

// Makes the list empty with records of elemSize bytes (records still held are freed).
void RecordListInit(RecordList& list, std::uint8_t elemSize);
// Moves the cursor to record i; nothing when i is outside 1..count.
void Seek(RecordList& list, std::int16_t i);
// A copy of source becomes a new record before the cursor and the new cursor, at the
// same index; in an empty list it becomes the only record.
void InsertBeforeCurrent(RecordList& list, const void* source);
// A copy of source goes after the last record; the cursor stays (an empty list's first
// record becomes the cursor).
void AppendRecord(RecordList& list, const void* source);
// Removes the cursor's record; the next one becomes current, or the previous one when the
// last was removed. Nothing on an empty list.
void DeleteCurrent(RecordList& list);
// Removes the last record (lists used as stacks). Nothing on an empty list.
void DeleteLast(RecordList& list);
// Copies the cursor's record out / overwrites it; nothing on an empty list.
void GetCurrent(const RecordList& list, void* destination);
void PutCurrent(RecordList& list, const void* source);
// GetCurrent, then the cursor moves one on; on the last record it stays.
void GetCurrentAndNext(RecordList& list, void* destination);
// Copies the last record out; nothing on an empty list.
void GetLast(const RecordList& list, void* destination);
// Frees every record; count, currentIndex and elemSize become 0, so the list needs
// RecordListInit again before records are added.
void ClearRecords(RecordList& list);
