/*
 * Draws each object from its world position turned into screen pixels, with pictogram offsets
 * multiplied by the current scale over the scale at placing. The music and speaker icons are
 * tables of pen steps run by one interpreter, while the window kinds use direct line and rectangle
 * calls. The two XOR icons vanish when drawn again at the same place and scale.
 */
#include "frame/chrome/object_icons.h"

#include <span>

#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"

namespace {

// One step of a pen path on the icon grid: M moves and L draws to (a, b) from the icon's
// corner, m moves and l draws by (a, b) from the pen.
struct PenStep {
  char op;
  std::int8_t a, b;
};

// The first step is absolute, since relative ones start from wherever the pen was. The left note
// hangs outside the corner, reaching 5 units left of it and 26 below.
constexpr PenStep kMusicPath[] = {
    {'M', 0, 0},   {'l', 12, 0},  {'l', 0, 19}, {'l', -2, 2},  {'l', -2, 0},  {'l', -2, -2},
    {'l', 0, -2},  {'l', 2, -2},  {'l', 2, 0},  {'l', 1, 1},   {'l', 0, -12}, {'l', -10, 0},
    {'l', 0, 20},  {'l', -2, 2},  {'l', -2, 0}, {'l', -2, -2}, {'l', 0, -2},  {'l', 2, -2},
    {'l', 2, 0},   {'l', 1, 1},   {'m', 0, 1},  {'l', 0, 2},   {'l', -1, 1},  {'l', -2, 0},
    {'l', -1, -1}, {'l', 0, -1},  {'l', 0, -1}, {'l', 1, -1},  {'l', 2, 0},   {'l', 1, 1},
    {'m', 0, -1},  {'L', 0, 0},   {'m', 1, 1},  {'l', 10, 0},  {'l', 0, 2},   {'l', -10, 0},
    {'l', 0, -2},  {'M', 10, 20}, {'l', -2, 0}, {'l', -1, -1}, {'l', 0, -2},  {'l', 1, -1},
    {'l', 2, 0},   {'l', 1, 1},   {'l', 0, 2},  {'l', -1, 1},
};

constexpr PenStep kSpeakerPath[] = {
    // the outline of the face
    {'M', 9, 0},
    {'l', 10, 0},
    {'l', 2, 1},
    {'l', 1, 1},
    {'l', 1, 3},
    {'l', 0, 3},
    {'l', -2, 7},
    {'l', -2, 3},
    {'l', -2, 2},
    {'l', -4, 1},
    {'l', -9, 0},
    {'l', -2, -1},
    {'l', -1, -1},
    {'l', -1, -2},
    {'l', 0, -3},
    {'l', 2, -8},
    {'l', 2, -3},
    {'l', 2, -2},
    {'l', 3, -1},
    // the eyes
    {'M', 8, 8},
    {'l', 1, -1},
    {'l', 1, 0},
    {'l', 1, 1},
    {'l', 0, 1},
    {'l', -1, 1},
    {'l', -1, 0},
    {'l', -1, -1},
    {'l', 0, -1},
    {'m', 3, 0},
    {'l', -1, 0},
    {'l', 0, 1},
    {'l', 1, 0},
    {'M', 14, 8},
    {'l', 1, -1},
    {'l', 1, 0},
    {'l', 1, 1},
    {'l', 0, 1},
    {'l', -1, 1},
    {'l', -1, 0},
    {'l', -1, -1},
    {'l', 0, -1},
    {'m', 3, 0},
    {'l', -1, 0},
    {'l', 0, 1},
    {'l', 1, 0},
    // the hair and the cheeks
    {'M', 9, 0},
    {'l', -2, 1},
    {'l', -3, 5},
    {'l', -2, 8},
    {'l', 0, 4},
    {'l', 1, 2},
    {'l', 1, 1},
    {'M', 5, 3},
    {'l', -2, 3},
    {'l', -2, 8},
    {'l', 0, 3},
    {'l', 1, 2},
    {'M', 19, 0},
    {'l', 1, 1},
    {'l', 1, 2},
    {'l', 0, 5},
    {'l', -2, 7},
    {'l', -2, 3},
    {'l', -2, 2},
    {'l', -2, 1},
    {'M', 21, 2},
    {'l', 1, 2},
    {'l', 0, 4},
    {'l', -2, 7},
    {'l', -3, 4},
    // the mouth
    {'M', 5, 13},
    {'l', 0, 1},
    {'l', 1, 2},
    {'l', 2, 2},
    {'l', 2, 0},
    {'l', 2, -1},
    {'l', 2, -3},
    {'l', -3, 3},
    {'l', -3, 0},
    {'l', -3, -3},
    {'l', 3, 2},
    {'l', 3, 0},
    {'l', 3, -2},
};

// The icon's corner on the screen and its unit.
struct IconPlace {
  int sx, sy;
  double u;
};

// placedScale must not be 0. An object placed at scale 2 and viewed at scale 1 gets u = 0.5, half
// its size.
IconPlace placeOf(const ObjectHead& head) {
  return {toScreenX(head.x), toScreenY(head.y), view.scale / head.placedScale};
}

// Rounds the offset where t cuts it: at u = 0.5, 5 units give 3 pixels here and 2 from t.
int r(const IconPlace& p, int k) {
  return low16(roundHalfAway(k * p.u));
}
int t(const IconPlace& p, int k) {
  return low16(truncTowardZero(k * p.u));
}

void followPath(const IconPlace& p, std::span<const PenStep> path) {
  for (const PenStep& step : path) {
    // Each relative step is rounded alone, so errors add up: at u = 0.4 four steps of 1 move 0
    // pixels, while an absolute 4 gives 2. An M or L step brings the pen back to the true grid.
    const int a = r(p, step.a), b = r(p, step.b);
    switch (step.op) {
      case 'M':
        MoveTo(p.sx + a, p.sy + b);
        break;
      case 'L':
        LineTo(p.sx + a, p.sy + b);
        break;
      case 'm':
        MoveRel(a, b);
        break;
      default:
        LineRel(a, b);
        break;
    }
  }
}

// The line style stays the caller's, as neither this function nor the path sets one.
void drawPathIcon(const ObjectHead& head, std::span<const PenStep> path) {
  PushGraphState();
  enterWorkArea();
  SetColor(14);
  SetWriteMode(CopyPut);
  followPath(placeOf(head), path);
  PopGraphState();
  leaveWorkArea();
}

}  // namespace

void drawTransitionWindow(const TransitionWindow& obj) {
  PushGraphState();
  enterWorkArea();
  SetColor(11);
  SetLineStyle(SolidLn, 0, NormWidth);
  const int x1 = toScreenX(obj.x1), y1 = toScreenY(obj.y1), x2 = toScreenX(obj.x2),
            y2 = toScreenY(obj.y2);
  // The strokes stay 5 pixels long at every scale, and point inward only when x1 < x2 and y1 < y2
  // on the screen.
  Line(x1, y1, x1 + 5, y1);
  Line(x1, y1, x1, y1 + 5);
  Line(x1, y2, x1, y2 - 5);
  Line(x1, y2, x1 + 5, y2);
  Line(x2, y1, x2 - 5, y1);
  Line(x2, y1, x2, y1 + 5);
  Line(x2, y2, x2, y2 - 5);
  Line(x2, y2, x2 - 5, y2);
  PopGraphState();
  leaveWorkArea();
}

void drawActiveWindowIcon(const ActiveWindow& obj) {
  PushGraphState();
  SetColor(12);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetWriteMode(XORPut);
  const IconPlace p = placeOf(obj.head);
  // At u = 0.5 the frame is 4 by 7 pixels and the inner rectangle runs from (2, 2) to (3, 6).
  Rectangle(p.sx, p.sy, p.sx + r(p, 8), p.sy + r(p, 14));
  Rectangle(p.sx + r(p, 3), p.sy + r(p, 3), p.sx + r(p, 5), p.sy + r(p, 11));
  PopGraphState();
}

void drawFunctionWindowIcon(const FunctionWindow& obj) {
  PushGraphState();
  enterWorkArea();
  SetLineStyle(SolidLn, 0, NormWidth);
  SetWriteMode(XORPut);
  const IconPlace p = placeOf(obj.head);
  SetColor(12);
  Rectangle(p.sx, p.sy, p.sx + t(p, 10), p.sy + t(p, 12));
  SetColor(10);
  // XOR cancels pixels shared by two strokes, so on the grid the stem starts one row under the top
  // bar and the middle bar one column right of the stem.
  Line(p.sx + t(p, 3), p.sy + t(p, 2), p.sx + t(p, 7), p.sy + t(p, 2));
  Line(p.sx + t(p, 3), p.sy + t(p, 3), p.sx + t(p, 3), p.sy + t(p, 9));
  Line(p.sx + t(p, 4), p.sy + t(p, 5), p.sx + t(p, 6), p.sy + t(p, 5));
  PopGraphState();
  leaveWorkArea();
}

void drawMusicIcon(const MusicObject& obj) {
  drawPathIcon(obj.head, kMusicPath);
}

void drawSpeakerIcon(const SpeakerObject& obj) {
  drawPathIcon(obj.head, kSpeakerPath);
}
