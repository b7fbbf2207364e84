#pragma once
// Start-up step of the film composer module: the file list's entry array is prepared, and
// the text-screen input box of the dialog toolkit gets the composer's line editor and the
// frame player's wait for the user.

void initFilmComposer();
