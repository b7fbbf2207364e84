#include "frame/model/frame_seams.h"

#include "frame/model/player_state.h"
#include "ui/boxes.h"

namespace {
// The error box's key is the player's last key: Esc there ends a play like Esc typed.
void ShowErrorBox(std::string_view message) {
  player.lastKey = ErrorBox(message);
}
}  // namespace

FrameSeams frameSeams{ShowErrorBox};

void ResetFrameSeams() {
  frameSeams = FrameSeams{ShowErrorBox};
}
