/*
 * Returns pointer, control keys, pacing and demonstration settings to their load-time state.
 */
#include "demo/demo_reset.h"

#include "demo/control_keys.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"

void ResetDemoLayer() {
  ResetPointer();
  ResetControlKeys();
  ResetPacing();
  ResetDemoSettings();
}
