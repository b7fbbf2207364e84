#include "film/film_reset.h"

#include "film/file_list.h"
#include "film/film_menu.h"
#include "film/key_feed.h"
#include "film/keyboard_layout.h"

void ResetFilmLayer() {
  ResetFilmMenu();
  prepareFileEntries();  // an empty list without element size: its state at load time
  ResetKeyboardLayout();
  ResetKeyFeed();
}
