#pragma once
// The objects a frame can hold besides drawings: transition windows (corner marks round a
// rectangle leading to another frame), active windows, function windows, music objects and
// speaker objects (small icons). The player reads each into the one object of its kind,
// draws it, and in a film keeps a copy in the kind's list and lets it act; only the speaker
// object acts, by running the speaker program on its file.

#include <cstdint>

#include "frame/format/frame_records.h"
#include "types/pstr.h"

struct TransitionWindow {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PStr<80> targetFrame{};
};

// The kinds with a head; activate is their one virtual operation.
struct HeadedObject {
  virtual ~HeadedObject() = default;
  virtual void activate() {}
  ObjectHead head;
};

struct ActiveWindow : HeadedObject {
  std::int16_t values[4] = {};
  PStr<80> command{};
};

struct FunctionWindow : HeadedObject {
  std::int32_t blockPosition = 0;  // where the optional name block begins
};

struct MusicObject : HeadedObject {
  PStr<80> fileName{};
};

struct SpeakerObject : HeadedObject {
  PStr<80> fileName{};
  void activate() override;
};

struct FrameObjects {
  TransitionWindow transitionWindow;
  ActiveWindow activeWindow;
  FunctionWindow functionWindow;
  MusicObject musicObject;
  SpeakerObject speakerObject;
};

extern FrameObjects frameObjects;

void ResetFrameObjects();

// The speaker program, staged beside the program and started directly, never through a
// command interpreter, so a name read from a frame can only ever be its one argument.
inline constexpr const char* kSpeakerProgram = "C:\\ZVK";

// Read the operands of the record whose code was just read into the object of its kind.
void readTransitionWindow();
void readActiveWindow();
void readFunctionWindow();
void readMusic();
void readSpeaker();

// Append a copy of the object's first element-size bytes to its kind's list.
void keepObject(const TransitionWindow& obj);
void keepObject(const ActiveWindow& obj);
void keepObject(const FunctionWindow& obj);
void keepObject(const MusicObject& obj);
void keepObject(const SpeakerObject& obj);

// Activates the object when its hot area, the square of side extent at the placed scale
// from its top-left corner, holds the point (5, 5) of the work area strictly inside.
void activateAtCorner(HeadedObject& obj);

// The speaker object's action: the speaker program with the object's file name resolved
// against the frame's directory as its one argument. A name with a blank, which no DOS
// file name has, and a program that cannot be started are passed over in silence.
void runSpeaker(const SpeakerObject& obj);
