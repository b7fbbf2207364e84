#pragma once
// The film composer's part of the lecture's four film scenes, as steps the scenes call in
// order: the composer opened from the editor, a new film named, frames picked from file
// lists (the film is then shown in graphics mode, film_show.h), the return to the
// composer, and the composer left again.

#include "types/pstr.h"

// After the editor's "Спецсредства" pull-down has closed: the composer's text screen with
// its menu, the items that need a saved film or frames unselectable, the current directory
// on the status row.
void openFilmComposer();
// "Фильм" -> "Новый": the key feed types "Film1" into the input box " Фильм " (the text in
// answerText), and the status row names the film "film1.glb".
void nameNewFilm(PStr<255>& answerText);
// "Компоновщик фильма", "Дизайнер кадров" -> "Удалить", a file list left with Esc, then
// "Компоновщик фильма" -> "Вставить" with two frame files marked in a second list; the film
// holds "kadr1" and "noname", the items come back and "Фильм" -> "Показать фильм" is
// selected. The lists leave their directory in answerText when ended with Enter.
void pickFilmFrames(PStr<255>& answerText);
// Back from the film to the composer's text screen, menu and frame list, with the film's
// name and the directory on the status row; the pointer is taken off the film first.
void returnToComposer();
// "Компоновщик фильма", "Фильм", "Выйти", then two pauses.
void leaveFilmComposer();
