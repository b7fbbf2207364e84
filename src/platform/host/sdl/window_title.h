#pragma once
// The window's title names the scene playing, by its number of the lecture's M scenes and
// its title: "quintor — 7/M Загрузка кадра", with the chapter title of the lecture's texts
// or, without one, the scene's own name; before the first scene the title screen's chapter
// title, when there is one; "paused" while paused.

#include <string>

#include "host/lecture_texts.h"

// scene: 0 before the first.
std::string WindowTitle(const LectureTexts& texts, int scene, bool paused);
