/*
 * Every record is a node with its own byte buffer, and the operations keep first, current, last,
 * currentIndex and count in step. A list with records has a cursor on one of them; an empty one
 * has null pointers and zeros. Positional work is a Seek followed by an operation on the cursor's
 * record. RecordListInit has to come before the first record, because elemSize decides how many
 * bytes are allocated and copied.
 */
#include "lists/record_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

RecordNode* NewNode(const RecordList& list, const void* source) {
  auto* node = new RecordNode;
  node->data = new std::uint8_t[list.elemSize];
  if (list.elemSize > 0) std::memcpy(node->data, source, list.elemSize);
  return node;
}

void FreeNode(RecordNode* node) {
  delete[] node->data;
  delete node;
}

// Records and cursor after the list's only record was added.
void BecomeOnly(RecordList& list, RecordNode* node) {
  list.first = list.current = list.last = node;
  list.currentIndex = 1;
  list.count = 1;
}

void BecomeEmpty(RecordList& list) {
  // work is cleared too, since DeleteCurrent leaves it pointing at the node just freed when that
  // was the only one.
  list.first = list.current = list.last = list.work = nullptr;
  list.currentIndex = 0;
  list.count = 0;
}

}  // namespace

RecordList::~RecordList() {
  ClearRecords(*this);
}

void RecordListInit(RecordList& list, std::uint8_t elemSize) {
  ClearRecords(list);
  // Set after ClearRecords, which zeroes elemSize.
  list.elemSize = elemSize;
}

void Seek(RecordList& list, std::int16_t i) {
  if (i < 1 || i > list.count) return;
  // Distances from the three starting points; ties go to first, then cursor, then last.
  auto d1 = static_cast<std::uint16_t>(i);
  auto d2 = static_cast<std::uint16_t>(std::abs(list.currentIndex - i));
  auto d3 = static_cast<std::uint16_t>(list.count - i);
  RecordNode* node = nullptr;
  // With count 10, the cursor at 6 and i = 7 the distances are 7, 1 and 3, so one step from the
  // cursor is enough. With the cursor at 4 and i = 2 they are 2, 2 and 8, and the tie goes to
  // first.
  if (d1 <= d2 && d1 <= d3) {
    node = list.first;
    for (int k = 1; k < i; ++k) node = node->next;
  } else if (d2 <= d3) {
    node = list.current;
    for (int k = 0; k < d2; ++k) node = i < list.currentIndex ? node->prev : node->next;
  } else {
    node = list.last;
    for (int k = 0; k < d3; ++k) node = node->prev;
  }
  list.current = node;
  list.currentIndex = i;
}

void InsertBeforeCurrent(RecordList& list, const void* source) {
  RecordNode* node = NewNode(list, source);
  if (list.count == 0) {
    BecomeOnly(list, node);
    return;
  }
  // The old predecessor; null means the cursor was on the first record, so first has to move to
  // the new node.
  list.work = list.current->prev;
  node->prev = list.work;
  node->next = list.current;
  list.current->prev = node;
  if (list.work) {
    list.work->next = node;
  } else {
    list.first = node;
  }
  // currentIndex stays as it is: the new node takes the old cursor's position and the records from
  // there on move up by one.
  list.current = node;
  ++list.count;
}

void AppendRecord(RecordList& list, const void* source) {
  RecordNode* node = NewNode(list, source);
  if (list.count == 0) {
    BecomeOnly(list, node);
    return;
  }
  node->prev = list.last;
  list.last->next = node;
  list.last = node;
  ++list.count;
}

void DeleteCurrent(RecordList& list) {
  if (list.count == 0) return;
  list.work = list.current;
  if (list.count == 1) {
    FreeNode(list.work);
    BecomeEmpty(list);
    return;
  }
  RecordNode* before = list.work->prev;
  RecordNode* after = list.work->next;
  if (before) {
    before->next = after;
  } else {
    list.first = after;
  }
  if (after) {
    after->prev = before;
    list.current = after;
  } else {
    list.last = before;
    list.current = before;
  }
  FreeNode(list.work);
  list.work = nullptr;
  --list.count;
  // Deleting record 2 of 3 keeps index 2, now the former third record. Deleting record 3 of 3
  // moves the cursor back, and min(3, 2) gives its index 2.
  list.currentIndex = std::min(list.currentIndex, list.count);
}

void DeleteLast(RecordList& list) {
  if (list.count == 0) return;
  if (list.count == 1) {
    FreeNode(list.last);
    BecomeEmpty(list);
    return;
  }
  list.work = list.last;
  list.last = list.work->prev;
  // At least two records exist here, so the new last node is not null.
  list.last->next = nullptr;
  // A cursor on the removed record moves to the new last one rather than dangle.
  if (list.current == list.work) list.current = list.last;
  FreeNode(list.work);
  list.work = nullptr;
  --list.count;
  list.currentIndex = std::min(list.currentIndex, list.count);
}

void GetCurrent(const RecordList& list, void* destination) {
  if (list.current && list.elemSize > 0)
    std::memcpy(destination, list.current->data, list.elemSize);
}

void PutCurrent(RecordList& list, const void* source) {
  if (list.current && list.elemSize > 0) std::memcpy(list.current->data, source, list.elemSize);
}

void GetCurrentAndNext(RecordList& list, void* destination) {
  GetCurrent(list, destination);
  // On the last record the requested index is count + 1, which Seek ignores; a loop must therefore
  // stop by count, as further calls copy the same record again.
  Seek(list, static_cast<std::int16_t>(list.currentIndex + 1));
}

void GetLast(const RecordList& list, void* destination) {
  if (list.last && list.elemSize > 0) std::memcpy(destination, list.last->data, list.elemSize);
}

void ClearRecords(RecordList& list) {
  while (list.first) {
    // The link is read before its node is freed.
    RecordNode* next = list.first->next;
    FreeNode(list.first);
    list.first = next;
  }
  BecomeEmpty(list);
  list.elemSize = 0;
}
