// A .mgm frame played as the editor redraws it: the editor screen painted, the frame
// replayed into its work area, as quintor-mgm render does; then its last drawing step
// undone, as the editor's undo replays the frame and cuts the file. Fonts the frame
// names are found beside it.

#include <cstddef>
#include <cstdint>

#include "demo/demo_settings.h"
#include "editor/editor_screen.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/model/frame_seams.h"
#include "fuzz_pc.h"
#include "graph/graph.h"

namespace {
// Nobody is there to press Ok, as in the frame tool.
void IgnoreErrorBox(std::string_view) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A redraw waits for nothing; a second of machine time is far more than any frame needs.
  RunOnFuzzPc({data, size, "FUZZ.MGM"}, {1'000'000, {}}, [] {
    demo.currentFrameName = "FUZZ";
    frameSeams.errorBox = IgnoreErrorBox;
    SetPalette(0, 24);
    drawEditorScreen();
    assignFrame("FUZZ.MGM");
    openFrame();
    playFrame(0, false, false, false);
    playFrame(1, false, false, false);
    closeFrame();
  });
  return 0;
}
