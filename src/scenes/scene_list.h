#pragma once
// The lecture's scenes in playing order; the entry calls them one after another.

#include <span>

struct SceneEntry {
  const char* name;
  void (*play)();
};

std::span<const SceneEntry> SceneList();
