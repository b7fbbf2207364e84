/*
 * Defines the one shared table of replaceable calls and its reset.
 */
#include "frame/frame_seams.h"

#include "ui/boxes.h"

FrameSeams frameSeams{ErrorBox};

void ResetFrameSeams() {
  frameSeams = FrameSeams{ErrorBox};
}
