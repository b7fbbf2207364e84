#pragma once
// The slide tool's showing of a picture: its outline glides in XOR mode with the demo
// pointer from (100, 20) by (+40, +50) in stepCount steps, and the picture is drawn where
// the pointer stops, (140, 70).

#include <string_view>

// Reads the picture's size, glides its outline and draws it (the file is kept); the
// pointer ends shown at the picture's top-left corner. Returns the drawing's status. A
// missing picture leaves the outline of whatever size its header gave, or of none.
int showSlide(std::string_view fileName);
