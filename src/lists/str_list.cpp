/*
 * The base class keeps order and links, while this code creates, reads and frees the blocks that
 * the nodes' untyped pointers refer to. Items have to come from NewBlock, because the readers rely
 * on the length prefix and FreeBlock uses delete[]. Bytes are copied on the way in and on the way
 * out, so a caller never holds a block itself, and a raw destination must have room for the whole
 * block.
 */
#include "lists/str_list.h"

#include <algorithm>
#include <cstring>

namespace {

// A block is its 16-bit length (little-endian) followed by the bytes.
std::uint8_t* NewBlock(const void* source, std::uint16_t len) {
  auto* block = new std::uint8_t[len + 2u];
  // A length of 300 (0x012C) is stored as 0x2C, 0x01, and LenOf rebuilds it as 44 + 256.
  block[0] = static_cast<std::uint8_t>(len & 0xFF);
  block[1] = static_cast<std::uint8_t>(len >> 8);
  if (len > 0) std::memcpy(block + 2, source, len);
  return block;
}

std::uint16_t LenOf(const void* block) {
  const auto* b = static_cast<const std::uint8_t*>(block);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

void FreeBlock(void* block) {
  delete[] static_cast<std::uint8_t*>(block);
}

void CopyBlock(const void* block, void* destination) {
  std::uint16_t len = block ? LenOf(block) : 0;
  if (len > 0) std::memcpy(destination, static_cast<const std::uint8_t*>(block) + 2, len);
}

PStr<255> BlockAsString(const void* block) {
  PStr<255> s;
  if (!block) return s;
  // A block of 300 bytes reads back as its first 44 characters, one of 256 as an empty string.
  s.len = static_cast<std::uint8_t>(LenOf(block) & 0xFF);
  std::memcpy(s.chars, static_cast<const std::uint8_t*>(block) + 2, s.len);
  return s;
}

}  // namespace

StrList::~StrList() {
  StrList::Done();
}

void StrList::AddBlock(const void* source, std::uint16_t len) {
  Append(NewBlock(source, len));
}

void StrList::AddString(std::string_view s) {
  AddBlock(s.data(), static_cast<std::uint16_t>(std::min<std::size_t>(s.size(), 255)));
}

std::uint16_t StrList::BlockLen(std::int16_t i) const {
  const void* block = ItemAt(i);
  return block ? LenOf(block) : 0;
}

void StrList::GetBlock(void* destination, std::int16_t i) const {
  if (const void* block = ItemAt(i)) CopyBlock(block, destination);
}

PStr<255> StrList::GetString(std::int16_t i) const {
  const void* block = ItemAt(i);
  return block ? BlockAsString(block) : PStr<255>{};
}

void StrList::ReplaceBlock(const void* source, std::int16_t i, std::uint16_t len) {
  // Checked before anything is allocated: SetItemAt ignores a bad position, and the new block
  // would then have no owner.
  if (i < 1 || i > Count()) return;
  // The old block is gone before source is copied, so source must not point into it.
  FreeBlock(ItemAt(i));
  SetItemAt(i, NewBlock(source, len));
}

void StrList::InsertBlock(const void* source, std::int16_t i, std::uint16_t len) {
  if (i < 1 || i > Count() + 1) return;
  InsertAt(i, NewBlock(source, len));
}

void StrList::DeleteBlock(std::int16_t i) {
  void* block = ItemAt(i);
  if (!block) return;
  // DeleteAt frees just the node, so the block goes first, while its pointer is still at hand.
  FreeBlock(block);
  DeleteAt(i);
}

bool StrList::NextBlock(PtrNode*& cursor, void* destination) {
  void* block = nullptr;
  if (!IterNext(cursor, block)) return false;
  CopyBlock(block, destination);
  return true;
}

bool StrList::NextString(PtrNode*& cursor, PStr<255>& s) {
  void* block = nullptr;
  if (!IterNext(cursor, block)) return false;
  s = BlockAsString(block);
  return true;
}

void StrList::Done() {
  PtrNode* cursor = nullptr;
  IterFirst(1, cursor);
  void* block = nullptr;
  while (IterNext(cursor, block)) FreeBlock(block);
  // Comes last because the nodes hold the pointers to the blocks. It leaves head null, so a
  // repeated Done finds nothing to free twice.
  PtrList::Done();
}
