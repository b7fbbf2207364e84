#pragma once
// The help the window shows over the picture on F1 or ?: the window's own keys, which never
// reach the lecture, and the lecture's, with where the screenshot key saves its pictures.

#include <string>
#include <vector>

// Lines of UTF-8 text.
std::vector<std::string> WindowHelp(const std::string& picturesFolder);
