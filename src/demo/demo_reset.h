#pragma once
// The demonstration layer as at load time: the settings of "quintor" without arguments,
// the pacing state, no keyboard hook, no Parameters dialog installed, the pointer at its
// start with no shapes built and no hooks.

void ResetDemoLayer();
