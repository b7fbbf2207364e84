/*
 * Empties the widget context, then the script state, pause included.
 */
#include "script/script_reset.h"

#include "script/script.h"
#include "script/widget_context.h"

void ResetScriptLayer() {
  ResetWidgetContext();
  ResetScript();
}
