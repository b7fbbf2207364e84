#pragma once
// What the scenes hand the program's entry: their module's start-up step and the scenes
// in playing order.

#include <span>

#include "engine/program_entry.h"

std::span<const SceneEntry> SceneList();
Lecture TheLecture();
