/*
 * Each position is found by walking from head, since neither a tail nor a length is stored;
 * Append, Count and access by index therefore take time proportional to the nodes passed. NodeAt
 * turns a position without a node into null, and the methods built on it then change nothing.
 * Iteration state lives in a cursor that the caller holds, not in the list.
 */
#include "lists/ptr_list.h"

PtrList::~PtrList() {
  PtrList::Done();
}

void PtrList::ListInit() {
  Done();
}

void PtrList::Append(void* item) {
  auto* node = new PtrNode{nullptr, item};
  if (!head) {
    head = node;
    return;
  }
  PtrNode* last = head;
  while (last->next) last = last->next;
  last->next = node;
}

PtrNode* PtrList::NodeAt(std::int16_t i) const {
  if (i < 1) return nullptr;
  PtrNode* node = head;
  for (std::int16_t k = 1; node && k < i; ++k) node = node->next;
  return node;
}

void* PtrList::ItemAt(std::int16_t i) const {
  PtrNode* node = NodeAt(i);
  return node ? node->item : nullptr;
}

void PtrList::SetItemAt(std::int16_t i, void* item) {
  if (PtrNode* node = NodeAt(i)) node->item = item;
}

void PtrList::InsertAt(std::int16_t i, void* item) {
  if (i == 1) {
    head = new PtrNode{head, item};
    return;
  }
  // The new node goes after node i - 1, which must exist.
  if (PtrNode* before = NodeAt(static_cast<std::int16_t>(i - 1))) {
    before->next = new PtrNode{before->next, item};
  }
}

void PtrList::DeleteAt(std::int16_t i) {
  if (i < 1 || !head) return;
  PtrNode* gone = nullptr;
  if (i == 1) {
    gone = head;
    head = head->next;
  } else {
    PtrNode* before = NodeAt(static_cast<std::int16_t>(i - 1));
    if (!before || !before->next) return;
    gone = before->next;
    before->next = gone->next;
  }
  delete gone;
}

std::int16_t PtrList::Count() const {
  std::int16_t n = 0;
  for (PtrNode* node = head; node; node = node->next) ++n;
  return n;
}

void PtrList::IterFirst(std::int16_t i, PtrNode*& cursor) const {
  cursor = head;
  // Testing cursor->next stops the walk on the last node: with 3 nodes and i = 5 the cursor ends
  // on node 3.
  for (std::int16_t k = 1; cursor && cursor->next && k < i; ++k) cursor = cursor->next;
}

bool PtrList::IterNext(PtrNode*& cursor, void*& item) {
  if (!cursor) return false;
  item = cursor->item;
  // The cursor has left the node before the item is used, so the caller may free that item.
  cursor = cursor->next;
  return true;
}

void PtrList::Done() {
  while (head) {
    PtrNode* next = head->next;
    delete head;
    head = next;
  }
}
