// The render: the editor screen as the program paints it, the frame replayed into it as
// the editor redraws after a change, and the visible page written as a PNG file.

#include <cstdio>
#include <string>

#include "demo/demo_settings.h"
#include "editor/editor_screen.h"
#include "fonts/font_math.h"
#include "fonts/text_settings.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/frame_seams.h"
#include "graph/graph.h"
#include "host/recorders/png_writer.h"
#include "machine/machine.h"
#include "mgm_commands.h"
#include "mgm_session.h"
#include "regions/graph_state_stack.h"

namespace {

constexpr int kPaletteBackground = 24;

// Nobody is there to press Ok: the message goes to the terminal and the play goes on.
void reportErrorBox(std::string_view message) {
  std::fprintf(stderr, "quintor-mgm: error box: %s\n", hostText(message).c_str());
}

}  // namespace

int renderFrame(const std::string& frameName, const std::string& pngPath) {
  std::int16_t driver = EGA, mode = EGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) {
    std::fprintf(stderr, "quintor-mgm: graphics mode cannot be opened\n");
    return 1;
  }
  InitGraphStateStack();
  CreateEditorRecords();
  initFontTables();
  resetText();
  demo.currentFrameName = frameName.substr(0, frameName.find('.'));
  frameSeams.errorBox = reportErrorBox;

  SetPalette(0, kPaletteBackground);
  drawEditorScreen();
  playFrame(0, false, false, false);
  closeFrame();

  Frame picture;
  pc().composeVisible(picture);
  std::string error;
  if (!WritePng(picture, pngPath, &error)) {
    std::fprintf(stderr, "quintor-mgm: %s: %s\n", pngPath.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
