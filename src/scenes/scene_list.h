#pragma once
// The lecture's scenes in playing order; the entry calls them one after another.

#include <span>

#include "engine/program_entry.h"

std::span<const SceneEntry> SceneList();
