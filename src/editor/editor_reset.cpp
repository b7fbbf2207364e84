/*
 * Editor state lives in the menu mock-ups, so one call suffices.
 */
#include "editor/editor_reset.h"

#include "editor/menu_mockups.h"

void ResetEditorLayer() {
  ResetMenuMockups();
}
