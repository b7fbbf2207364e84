/*
 * Sets up the state the scenes share; the reset clears only the start directory.
 */
#include "scenes/scene_startup.h"

#include <string>

#include "demo/pointer.h"
#include "dos/dos_drives.h"
#include "frame/model/editor_records.h"
#include "mouse/mouse.h"
#include "ui/color_sets.h"

SceneStartup sceneStartup;

void ResetSceneStartup() {
  sceneStartup = SceneStartup{};
}

void StartScenes() {
  CreateEditorRecords();
  std::string directory = GetDir(0);
  // A drive's root already ends in a backslash, so none is doubled.
  if (!directory.ends_with('\\')) directory += '\\';
  sceneStartup.startDirectory = directory;
  csButton.ink = 1;
  mouseBeforeAttachHook = EraseLastSprite;
}
