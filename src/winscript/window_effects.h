#pragma once
// Showing and hiding the current window: instant copies, the zigzag effect (bands of
// eight rows copied ten byte columns at a time, alternately left to right and right to
// left), the spiral effect (a frame of pieces closing in or opening out) and moving a
// window step by step. The screen under the window and its shadow is saved on page 1 from
// row 175; every effect piece is preceded by a speaker click.

#include <cstdint>

void ShowWindow();
void HideWindow();
void ZigzagShow();
void ZigzagHide();
void SpiralShow();
void SpiralHide();
// Moves the window to (newX, newY) in steps, hiding and showing it at each position and
// waiting delayMs in between; a window hidden at the start is hidden again at the end.
void MoveWindow(int newX, int newY, int steps, std::uint16_t delayMs);
