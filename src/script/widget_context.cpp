/*
 * Brackets a widget's drawing. Entry stacks the caller's graph state and viewport and then sets
 * fixed drawing defaults; exit puts both back, innermost widget first, so entries and exits must
 * pair up. The pointer functions choose between the scripted sprite and the mouse sprite by
 * script.scriptMode.
 */
#include "script/widget_context.h"

#include <cstdint>

#include "demo/pointer.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "mouse/mouse.h"
#include "regions/graph_state_stack.h"
#include "script/script.h"
#include "script/script_pointer.h"

WidgetContextState widgetContext;

namespace {

#pragma pack(push, 1)
struct ViewportRecord {
  std::int16_t x1, y1, x2, y2;
  std::uint8_t clip;
};
#pragma pack(pop)
static_assert(sizeof(ViewportRecord) == 9);

}  // namespace

void ResetWidgetContext() {
  widgetContext.viewportStack.Done();
}

void EnterWidgetContext() {
  PushGraphState();
  ViewPortType view;
  // The viewport has to be read before SetViewPort below replaces it with the whole screen.
  GetViewSettings(view);
  const ViewportRecord record{view.x1, view.y1, view.x2, view.y2,
                              view.clip ? std::uint8_t{1} : std::uint8_t{0}};
  widgetContext.viewportStack.AddBlock(&record, sizeof record);
  SetWriteMode(CopyPut);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
  SetMousePage(0);
}

void LeaveWidgetContext() {
  StrList& stack = widgetContext.viewportStack;
  const std::int16_t count = stack.Count();
  if (count == 0) {
    pc().writeStdout("\a");
    pc().halt(0);
  }
  ViewportRecord record{};
  // Blocks are numbered from 1, so index count is the newest record, the one pushed by the
  // matching entry.
  stack.GetBlock(&record, count);
  stack.DeleteBlock(count);
  SetViewPort(record.x1, record.y1, record.x2, record.y2, record.clip != 0);
  PopGraphState();
}

bool HideWidgetPointer() {
  if (!script.scriptMode) return HideMouseSprite();
  HideScriptPointer(script.scriptPointerX, script.scriptPointerY);
  // The false has no effect under a script, because ShowWidgetPointer tests scriptMode first and
  // redraws at the position still held in script.
  return false;
}

void ShowWidgetPointer(bool mouseWasShown) {
  if (script.scriptMode) {
    ShowScriptPointer(script.scriptPointerX, script.scriptPointerY);
  } else if (mouseWasShown) {
    ShowMouseSprite();
  }
}
