/*
 * Reads frame objects from the frame file, keeps copies of them and lets them act. The read
 * functions fill the shared frameObjects, each overwriting the object of its kind read before.
 * keepObject packs an object into a byte image and appends it to its list in editorRecords, whose
 * element sizes must have been set by then. activateAtCorner decides from the object's place on
 * the screen whether it acts.
 */
#include "frame/model/frame_objects.h"

#include <cstring>
#include <string>

#include "dos/dos_process.h"
#include "frame/format/frame_file.h"
#include "frame/format/real48.h"
#include "frame/model/editor_records.h"
#include "frame/model/image_block.h"
#include "frame/model/view_transform.h"

FrameObjects frameObjects;

void ResetFrameObjects() {
  frameObjects = FrameObjects{};
}

namespace {

// The images the object lists keep: the object's fields as the list element holds them.
#pragma pack(push, 1)
struct KeptHead {
  // Six bytes where the object holds a double, so the kept scale has a 39-bit fraction instead of
  // 52 bits.
  Real48Bytes placedScale;
  std::int16_t x, y, extent, reserved;
};
struct KeptName {
  std::uint8_t len;
  char chars[80];
};
struct KeptTransitionWindow {
  std::int16_t x1, y1, x2, y2;
  KeptName targetFrame;
};
struct KeptActiveWindow {
  KeptHead head;
  std::int16_t values[4];
  KeptName command;
};
struct KeptFunctionWindow {
  KeptHead head;
  std::int32_t blockPosition;
};
// The music list keeps the head and the first six characters of the name.
struct KeptMusicObject {
  KeptHead head;
  std::uint8_t len;
  char chars[6];
};
struct KeptSpeakerObject {
  KeptHead head;
  KeptName fileName;
};
#pragma pack(pop)
// AppendRecord is given only a pointer, so these sizes must agree with the element sizes of the
// lists. The head is 6 + 4 * 2 = 14 bytes, and an active window 14 + 4 * 2 + 81 = 103.
static_assert(sizeof(KeptHead) == 14);
static_assert(sizeof(KeptTransitionWindow) == 89);
static_assert(sizeof(KeptActiveWindow) == 103);
static_assert(sizeof(KeptFunctionWindow) == 18);
static_assert(sizeof(KeptMusicObject) == 21);
static_assert(sizeof(KeptSpeakerObject) == 95);

KeptHead keptHead(const ObjectHead& head) {
  return {doubleToReal48(head.placedScale), head.x, head.y, head.extent, 0};
}

KeptName keptName(const PStr<80>& name) {
  // Zeroed first, so the bytes behind a short name are the same in every image; the length must
  // not exceed 80.
  KeptName kept{};
  kept.len = name.len;
  std::memcpy(kept.chars, name.chars, name.len);
  return kept;
}

}  // namespace

void readTransitionWindow() {
  TransitionWindow& obj = frameObjects.transitionWindow;
  readOperands<RecTransitionWindow>(obj.x1, obj.y1, obj.x2, obj.y2, obj.targetFrame);
}

void readActiveWindow() {
  ActiveWindow& obj = frameObjects.activeWindow;
  readOperands<RecActiveWindow>(obj.head, obj.values[0], obj.values[1], obj.values[2],
                                obj.values[3], obj.command);
}

void readFunctionWindow() {
  FunctionWindow& obj = frameObjects.functionWindow;
  readOperands<RecFunctionWindow>(obj.head);
  // The name block is not loaded: its position is noted before it is skipped, and the skip brings
  // the file to the next record.
  obj.blockPosition = framePos();
  skipNameBlock();
}

void readMusic() {
  MusicObject& obj = frameObjects.musicObject;
  readOperands<RecMusic>(obj.head, obj.fileName);
}

void readSpeaker() {
  SpeakerObject& obj = frameObjects.speakerObject;
  readOperands<RecSpeaker>(obj.head, obj.fileName);
}

void keepObject(const TransitionWindow& obj) {
  const KeptTransitionWindow kept{obj.x1, obj.y1, obj.x2, obj.y2, keptName(obj.targetFrame)};
  AppendRecord(editorRecords.transitionWindows, &kept);
}

void keepObject(const ActiveWindow& obj) {
  KeptActiveWindow kept{keptHead(obj.head), {}, keptName(obj.command)};
  std::memcpy(kept.values, obj.values, sizeof kept.values);
  AppendRecord(editorRecords.activeWindows, &kept);
}

void keepObject(const FunctionWindow& obj) {
  const KeptFunctionWindow kept{keptHead(obj.head), obj.blockPosition};
  AppendRecord(editorRecords.functionWindows, &kept);
}

void keepObject(const MusicObject& obj) {
  // len keeps the full length although at most six characters are stored. A 10-character name is
  // kept with len 10 and its first 6 characters, so len must not be used as the count of chars.
  KeptMusicObject kept{keptHead(obj.head), obj.fileName.len, {}};
  std::memcpy(kept.chars, obj.fileName.chars,
              std::min<std::size_t>(obj.fileName.len, sizeof kept.chars));
  AppendRecord(editorRecords.musicObjects, &kept);
}

void keepObject(const SpeakerObject& obj) {
  const KeptSpeakerObject kept{keptHead(obj.head), keptName(obj.fileName)};
  AppendRecord(editorRecords.speakerObjects, &kept);
}

void activateAtCorner(HeadedObject& obj) {
  const ObjectHead& head = obj.head;
  // Side of the object's square in pixels, adjusted from the scale it was placed at to the current
  // one: extent 40 placed at scale 2 and viewed at scale 1 gives 20.
  const std::int16_t w = low16(truncTowardZero(head.extent * view.scale / head.placedScale));
  const std::int16_t sx = toScreenX(head.x), sy = toScreenY(head.y);
  if (insideRect(sx, sy, low16(sx + w), low16(sy + w), 5, 5)) obj.activate();
}

void SpeakerObject::activate() {
  runSpeaker(*this);
}

void runSpeaker(const SpeakerObject& obj) {
  // The resolved name is the one tested for blanks, because it is what Exec receives as the
  // argument.
  const std::string name = resolveAgainstFrame(obj.fileName);
  // A blank would split the name into several arguments; no DOS file name has one.
  if (name.find_first_of(" \t") != std::string::npos) return;
  Exec(kSpeakerProgram, name);
}
