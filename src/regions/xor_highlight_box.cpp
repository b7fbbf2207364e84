/*
 * Inverts a box with horizontal lines between a graphics-state push and pop; y1 > y2 draws no
 * rows.
 */
#include "regions/xor_highlight_box.h"

#include "graph/graph.h"
#include "regions/graph_state_stack.h"

void XorHighlightBox(int x1, int y1, int x2, int y2, int colour) {
  PushGraphState();
  SetWriteMode(XORPut);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(colour);
  for (int y = y1; y <= y2; ++y) Line(x1, y, x2, y);
  PopGraphState();
}
