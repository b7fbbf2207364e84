// Scene 15: "Окна", "Увеличить": a rubber rectangle, then the view pushed on the view
// stack and zoomed so that the rectangle fills the work area.

#include "demo/pointer.h"
#include "engine/program_entry.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "scenes/scene_steps.h"
#include "scenes/scene_views.h"
#include "scenes/scenes.h"

void scene_zoom_window() {
  MenuStep(6, 5);
  Glide(450, 100);
  PushGraphState();
  SetColor(15);
  SetLineStyle(SolidLn, 0, NormWidth);
  RubberRectangle(150, 100);
  Pause();
  Pause();
  HidePointer();
  SetWriteMode(XORPut);
  Rectangle(450, 100, pointer.pointerX, pointer.pointerY);
  PopGraphState();
  ShowPointer();
  if (ZoomToRectangle({450, 100}, {pointer.pointerX, pointer.pointerY}, viewStack)) {
    RewriteHeaderAndReplay();
  }
}
