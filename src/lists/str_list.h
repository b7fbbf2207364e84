#pragma once
// A PtrList whose items are counted text blocks owned by the list: a 16-bit length, then
// that many bytes. Blocks stored from length-prefixed strings hold the characters without
// the length byte; reading one back as a string takes the low byte of the length.

#include <cstdint>
#include <string_view>

#include "lists/ptr_list.h"
#include "types/pstr.h"

class StrList : public PtrList {
 public:
  StrList() = default;
  ~StrList() override;

  // Stores a block of len + 2 bytes (length, then a copy of the bytes) at the end.
  void AddBlock(const void* source, std::uint16_t len);
  // Stores the characters of a string (at most 255 of them).
  void AddString(std::string_view s);
  // Length of block i; 0 when there is no item i.
  std::uint16_t BlockLen(std::int16_t i) const;
  // Copies the bytes of block i to destination; nothing when there is no item i.
  void GetBlock(void* destination, std::int16_t i) const;
  // Block i as a string; empty when there is no item i.
  PStr<255> GetString(std::int16_t i) const;
  // Frees block i and stores a new one in its place; positions outside 1..Count are ignored.
  void ReplaceBlock(const void* source, std::int16_t i, std::uint16_t len);
  // A new block becomes item i (1..Count+1; other positions are ignored).
  void InsertBlock(const void* source, std::int16_t i, std::uint16_t len);
  // Frees block i and its node; nothing when there is no item i.
  void DeleteBlock(std::int16_t i);
  // IterNext, then the block's bytes copied to destination.
  static bool NextBlock(PtrNode*& cursor, void* destination);
  // IterNext, then the block as a string.
  static bool NextString(PtrNode*& cursor, PStr<255>& s);
  // Frees every block, then the nodes.
  void Done() override;
};
