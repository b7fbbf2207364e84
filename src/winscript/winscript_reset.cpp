/*
 * Resets the script state, then the copy state, in one call.
 */
#include "winscript/winscript_reset.h"

#include "winscript/window_copy.h"
#include "winscript/window_script.h"

void ResetWinscriptLayer() {
  ResetWindowScript();
  ResetWindowCopy();
}
