/*
 * Prepares the file entries, then points the input box's two hooks at functions.
 */
#include "film/film_startup.h"

#include "film/file_list.h"
#include "film/line_editor.h"
#include "frame/frame_player.h"
#include "ui/boxes.h"

void initFilmComposer() {
  prepareFileEntries();
  textInputHooks.editLine = &editLine;
  textInputHooks.waitForUser = &waitForUser;
}
