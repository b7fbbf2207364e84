#pragma once
// A singly linked list of untyped pointers addressed by 1-based 16-bit position. The list
// owns its nodes, not its items; its dynamic type decides what the virtual Done frees, so
// code that only knows a PtrList disposes a StrList correctly.

#include <cstdint>

struct PtrNode {
  PtrNode* next = nullptr;
  void* item = nullptr;
};

class PtrList {
 public:
  PtrList() = default;
  virtual ~PtrList();
  PtrList(const PtrList&) = delete;
  PtrList& operator=(const PtrList&) = delete;

  // Empties the list (through Done), ready to be filled again.
  void ListInit();
  void Append(void* item);
  // Item of node i; null when there is no node i.
  void* ItemAt(std::int16_t i) const;
  // Replaces the item pointer of node i; positions outside 1..Count are ignored.
  void SetItemAt(std::int16_t i, void* item);
  // The new node becomes node i (1..Count+1; other positions are ignored).
  void InsertAt(std::int16_t i, void* item);
  // Unlinks and frees node i, not its item; positions outside 1..Count are ignored.
  void DeleteAt(std::int16_t i);
  // Number of nodes, counted by walking the list.
  std::int16_t Count() const;
  // cursor = node i, or the last node when there are fewer than i; null when empty.
  void IterFirst(std::int16_t i, PtrNode*& cursor) const;
  // False when the cursor is null; else hands out its item and steps to the next node.
  static bool IterNext(PtrNode*& cursor, void*& item);
  // Frees the nodes; a StrList frees its blocks first. The list stays usable, empty.
  virtual void Done();

  PtrNode* head = nullptr;

 private:
  // Node i (1-based) or null.
  PtrNode* NodeAt(std::int16_t i) const;
};
