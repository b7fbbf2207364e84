#pragma once
// The frame editor's status indicators that the rest of the program refreshes while it
// works: here the pointer's world coordinates in the status bar.

struct StatusBarState {
  bool editorVisible = true;  // false while a scene shows another screen
  bool mapView = false;       // the player's map view: coordinates are not refreshed
};

extern StatusBarState statusBar;

void ResetStatusBar();

// The x, y and z values of the pointer in world units, light green on dark grey.
void showPointerCoordinates();
