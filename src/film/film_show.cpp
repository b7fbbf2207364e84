#include "film/film_show.h"

#include <string_view>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "dos/dos_io.h"
#include "frame/chrome/film_strip.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "graph/graph.h"

namespace {

// One frame of the film: played with animated transforms, pacing and its objects kept,
// then the film strip. A file that cannot be opened is played all the same: the player
// finds its end at once and draws nothing of it.
void playFilmFrame(std::string_view name) {
  assignFrame(name);
  bool opened = false;
  {
    IoChecksOff checksOff;
    openFrame();
    opened = IOResult() == 0;
  }
  if (opened) {
    playFrame(0, true, true, true);
  } else {
    IoChecksOff checksOff;
    playFrame(0, true, true, true);
    IOResult();
  }
  drawFilmStrip();
  closeFrame();
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  WaitAction();
  WaitAction();
}

}  // namespace

void showFilm() {
  statusBar.editorVisible = false;
  SetGraphMode(EGAHi);
  WaitAction();
  playFilmFrame("kadr1.mgm");
  GlidePointer(630, 340, static_cast<std::int16_t>(demo.stepCount));
  WaitAction();
  playFilmFrame("noname.mgm");
  statusBar.editorVisible = true;
}
