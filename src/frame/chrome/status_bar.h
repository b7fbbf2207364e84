#pragma once
// The frame editor's status row at the bottom of the screen: the frame name, the view
// scale and the pointer's world coordinates, light green on dark grey. Every operation
// keeps the caller's drawing attributes and does nothing while the editor is not on the
// screen.

struct StatusBarState {
  bool editorVisible = true;  // false while a scene shows another screen
  bool mapView = false;       // the editor's whole-map view: coordinates are not refreshed,
                              // flood fills and block rotations are not drawn
};

extern StatusBarState statusBar;

void ResetStatusBar();

// Start-up step: the demo pointer is drawn with the work area's depth projection, and its
// glides refresh the coordinates shown here.
void InstallEditorPointerHooks();

// The x, y and z values of the pointer in world units; nothing in the map view either.
void showPointerCoordinates();
// The view scale, 3 decimals, at most 5 characters.
void showScale();
// The field backgrounds, the captions "Масштаб=", "x=", "y=", "z=", then the scale.
void drawStatusCaptions();
// The frame name after its last drive colon or backslash.
void showFrameName();
