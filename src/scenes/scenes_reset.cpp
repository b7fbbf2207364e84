/*
 * Returns the program to its load-time state within the running process. ResetProgram calls one
 * reset per layer, starting with the scenes and ending with the platform, and ResetScenesLayer is
 * the first of these steps.
 */
#include "scenes/scenes_reset.h"

#include "demo/demo_reset.h"
#include "editor/editor_reset.h"
#include "engine/engine_reset.h"
#include "film/film_reset.h"
#include "fonts/fonts_reset.h"
#include "frame/frame_reset.h"
#include "media/media_reset.h"
#include "regions/regions_reset.h"
#include "reset/platform_reset.h"
#include "scenes/scene_01_frame_designer_objects.h"
#include "scenes/scene_startup.h"
#include "script/script_reset.h"
#include "ui/ui_reset.h"
#include "winscript/winscript_reset.h"

void ResetScenesLayer() {
  ResetSceneStartup();
  ResetFrameDesignerObjects();
}

void ResetProgram() {
  ResetScenesLayer();
  ResetEngineLayer();
  ResetEditorLayer();
  ResetFilmLayer();
  ResetMediaLayer();
  ResetWinscriptLayer();
  ResetFrameLayer();
  ResetUiLayer();
  ResetScriptLayer();
  ResetDemoLayer();
  ResetFontsLayer();
  ResetRegionsLayer();
  // Stays last: the layers above merely forget their heap blocks and open files.
  ResetPlatform();
}
