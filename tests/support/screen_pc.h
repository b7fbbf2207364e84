#pragma once
// The PC that screen tests start from: a fresh temporary host directory as drive C:, an
// empty heap, and the graphics library reset and switched to 640x350 in 16 colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Makes the directory (its name carries tag) and starts the PC there; hostDir receives it.
::testing::AssertionResult StartScreenPc(const std::string& tag, std::filesystem::path& hostDir);
