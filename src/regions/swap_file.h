#pragma once
// Swap files of saved screen areas: a rectangle's bytes of the four EGA planes written
// straight from display memory and read back onto it, through Read Map Select and Map Mask.
// File "name.ptr": word rows - 1, word W (byte columns), then plane 0..3, each its rows top
// to bottom of W bytes. Files still on disk when the program ends are erased by an exit
// procedure, so a halt or an Esc leaves none behind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "types/pstr.h"

struct SwapFileState {
  std::vector<std::string> liveSwapFiles;  // DOS names of the swap files written and not forgotten
  int exitProcId = 0;                      // the exit procedure erasing them, 0 while none
};

extern SwapFileState swapFiles;

// Forgets the registry without touching files or the machine (tests).
void ResetSwapFiles();

// A fresh name of 8 capitals "B".."Z" with no ".ptr" file of that name in the current
// directory.
PStr<8> MakeSwapName();

// The DOS name of the swap file for name (its first 64 characters, then ".ptr").
std::string SwapFileName(std::string_view name);

// Writes the rectangle (screen corners, whole byte columns) of the page activePageFlag
// names to the swap file of name; bytes off the screen are written as 0. ok is false when
// the file cannot be created or the rectangle is empty or larger than the screen. A write
// error once it is created ends the program with its code.
void SwapWriteBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::string_view name, bool& ok);

// Reads the swap file of name onto the page with its top-left byte column at x div 8 and
// its top row at y, relative to the viewport and clipped to it in whole rows and byte
// columns; erases the file afterwards when deleteAfter. ok is false when the file cannot
// be opened or its header is not one this unit writes.
void SwapReadBlock(std::int16_t x, std::int16_t y, std::string_view name, bool deleteAfter,
                   bool& ok);

// Removes a swap file from the registry (it was read back and erased, or discarded).
void ForgetSwapFile(std::string_view name);
