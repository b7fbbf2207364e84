/*
 * Reads and writes one shared frame file as a stream of bytes, with typed helpers for
 * low-byte-first 16-bit integers, 6-byte reals and length-prefixed strings built on readFrame and
 * writeFrame. A name has to be assigned before opening or creating has any effect. A read that
 * comes up short raises a flag that nothing here lowers except ResetFrameFile, and the typed
 * readers start from the old value, so bytes that did not arrive keep their former content.
 */
#include "frame/format/frame_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/format/real48.h"

FrameFile frameFile;

void ResetFrameFile() {
  frameFile = FrameFile{};
}

namespace {
bool assigned() {
  return frameFile.file.state != FileState::Unassigned;
}
bool open() {
  return frameFile.file.state == FileState::Open;
}
}  // namespace

void assignFrame(std::string_view name) {
  Assign(frameFile.file, name);
}

void openFrame() {
  // Record size 1 makes the counts and positions used below numbers of bytes.
  if (assigned()) Reset(frameFile.file, 1);
}

void createFrame() {
  if (assigned()) Rewrite(frameFile.file, 1);
}

void closeFrame() {
  if (open()) Close(frameFile.file);
}

void eraseFrame() {
  if (!assigned()) return;
  // The file must not be open when it is erased; closeFrame does nothing if it is already closed.
  closeFrame();
  Erase(frameFile.file);
}

void truncateFrame() {
  if (open()) Truncate(frameFile.file);
}

void seekFrame(std::int32_t pos) {
  if (open()) Seek(frameFile.file, pos);
}

void writeFrame(const void* buf, std::uint32_t count) {
  BlockWrite(frameFile.file, buf, count);
}

std::uint32_t readFrame(void* buf, std::uint32_t count) {
  std::uint32_t got = 0;
  BlockRead(frameFile.file, buf, count, got);
  if (got < count) frameFile.readShort = true;
  return got;
}

std::int32_t framePos() {
  return FilePos(frameFile.file);
}
std::int32_t frameSize() {
  return FileSize(frameFile.file);
}
bool frameEof() {
  return Eof(frameFile.file);
}
std::string frameFileName() {
  return frameFile.file.name;
}

void readInt16(std::int16_t& value) {
  // The buffer starts with the old value: if that is 0x1234 and only one byte, 0x78, arrives, the
  // result is 0x1278.
  const auto old = static_cast<std::uint16_t>(value);
  std::uint8_t bytes[2] = {static_cast<std::uint8_t>(old & 0xFF),
                           static_cast<std::uint8_t>(old >> 8)};
  readFrame(bytes, 2);
  value = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

void readReal48(double& value) {
  Real48Bytes bytes = doubleToReal48(value);
  readFrame(bytes.data(), 6);
  value = real48ToDouble(bytes);
}

std::uint8_t readShortString(PStr<255>& s) {
  readFrame(&s.len, 1);
  // Returns the number of characters that arrived, which may be less than s.len.
  return static_cast<std::uint8_t>(readFrame(s.chars, s.len));
}

std::uint8_t readNameField(PStr<80>& s) {
  std::array<std::uint8_t, 81> field{};
  field[0] = s.len;
  std::memcpy(field.data() + 1, s.chars, s.len);
  const std::uint32_t got = readFrame(field.data(), 81);
  s.len = std::min<std::uint8_t>(field[0], 80);
  std::memcpy(s.chars, field.data() + 1, s.len);
  // The length byte is not counted: with length 10 and 6 bytes read the result is 5.
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(s.len, got > 0 ? got - 1 : 0));
}

void writeInt16(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(bits & 0xFF),
                                 static_cast<std::uint8_t>(bits >> 8)};
  writeFrame(bytes, 2);
}

void writeReal48(double value) {
  const Real48Bytes bytes = doubleToReal48(value);
  writeFrame(bytes.data(), 6);
}

void writeShortString(std::string_view s) {
  const PStr<255> text(s);
  writeFrame(&text.len, 1);
  writeFrame(text.chars, text.len);
}

void writeNameField(std::string_view s) {
  // Zeros pad the field to 81 bytes for any name; names over 80 characters are cut.
  std::array<std::uint8_t, 81> field{};
  const std::size_t len = std::min<std::size_t>(s.size(), 80);
  field[0] = static_cast<std::uint8_t>(len);
  std::memcpy(field.data() + 1, s.data(), len);
  writeFrame(field.data(), 81);
}

void skipFrameBytes(std::int32_t count) {
  // Summed in 64 bits so that a large count cannot overflow. At position 90 of 100, skipping 20
  // sets readShort and stops at 100; a negative count skips nothing.
  const std::int64_t target = std::int64_t{framePos()} + std::max(count, 0);
  if (target > frameSize()) frameFile.readShort = true;
  seekFrame(static_cast<std::int32_t>(std::min<std::int64_t>(target, frameSize())));
}

std::string frameDirectory() {
  const std::string name = frameFileName();
  const std::size_t cut = name.find_last_of(":\\");
  return cut == std::string::npos ? std::string{} : name.substr(0, cut + 1);
}

std::string resolveAgainstFrame(std::string_view name) {
  // A name with a drive or a leading backslash is returned unchanged; PIC\B.DAT still gets the
  // frame's directory in front.
  if (name.find(':') != std::string_view::npos || (!name.empty() && name.front() == '\\')) {
    return std::string(name);
  }
  return frameDirectory() + std::string(name);
}
