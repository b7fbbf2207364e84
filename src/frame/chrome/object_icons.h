#pragma once
// How frame objects look: corner marks round a transition window, and for the kinds with
// a head a small pictogram at the object's world position, designed on a grid of units
// u = scale / placedScale so that it keeps its pixel size at the scale it was placed at.
// Each keeps the graphics settings; all but the active window draw inside the work area.

#include "frame/model/frame_objects.h"

// Eight 5-pixel strokes pointing inward from the corners, light cyan, in the current write
// mode.
void drawTransitionWindow(const TransitionWindow& obj);
// A door, light red, XOR.
void drawActiveWindowIcon(const ActiveWindow& obj);
// A framed letter F, light red and light green, XOR.
void drawFunctionWindowIcon(const FunctionWindow& obj);
// Two beamed notes, yellow, CopyPut.
void drawMusicIcon(const MusicObject& obj);
// A face, yellow, CopyPut.
void drawSpeakerIcon(const SpeakerObject& obj);
