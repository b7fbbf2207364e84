// Scene 14: the map scale set to 0.1, the whole frame drawn small without flood fills; a
// red rectangle marking the old view glides 10 pixels up over the map, and the view jumps
// there at the old scale.

#include "editor/menu_mockups.h"
#include "frame/chrome/status_bar.h"
#include "frame/frame_player.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "scenes/scene_numbers.h"
#include "scenes/scene_steps.h"
#include "scenes/scene_views.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "types/rounding.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"

namespace {

constexpr double kMapScale = 0.1;
constexpr int kMarkerColour = 12;

void AskMapScale() {
  MenuStep(4, 2);
  HidePointer();
  answer.answerText = Fmt(editorSettings.mapScale, 0, 4);
  script.scriptMode = true;
  script.scriptText = "d300 _0 _. _1 p6000 _\r";
  InputLineBox("Параметры"_cp, "Масштаб карты:"_cp, answer.answerText, 10);
  editorSettings.mapScale = kMapScale;
}

void DrawMap() {
  statusBar.mapView = true;
  RewriteHeaderAndReplay();
  statusBar.mapView = false;
}

void XorRectangle(const ScreenRect& r) {
  Rectangle(r.x1, r.y1, r.x2, r.y2);
}

// The marker glides with the pointer by (0, -10); its top-left corner where it stops.
ScreenPoint MoveMarker(ScreenRect marker) {
  Glide(marker.x1, marker.y1);
  PushGraphState();
  SetColor(kMarkerColour);
  SetWriteMode(XORPut);
  SetLineStyle(SolidLn, 0, NormWidth);
  HidePointer();
  XorRectangle(marker);
  ShowPointer();
  GlideWith(0, -10, [&](ScreenPoint from, ScreenPoint to) {
    XorRectangle(marker);
    const std::int16_t dx = to.x - from.x, dy = to.y - from.y;
    marker = {low16(marker.x1 + dx), low16(marker.y1 + dy), low16(marker.x2 + dx),
              low16(marker.y2 + dy)};
    XorRectangle(marker);
  });
  PopGraphState();
  return {low16(marker.x1), low16(marker.y1)};
}

}  // namespace

void scene_map_view() {
  AskMapScale();
  MenuStep(6, 4);
  const SavedView saved = SaveView();
  ShowWholeMap(editorSettings.mapScale);
  DrawMap();
  const ScreenPoint markerCorner = MoveMarker(OldViewMarker(saved));
  Pause();
  player.lastKey = 13;
  JumpToMarker(markerCorner, saved);
  RewriteHeaderAndReplay();
}
