/*
 * Returns the view stack to empty through the entry module's own reset.
 */
#include "engine/engine_reset.h"

#include "engine/program_entry.h"

void ResetEngineLayer() {
  ResetViewStack();
}
