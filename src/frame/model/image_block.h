#pragma once
// Screen blocks for the raster records of frames: one program-wide image buffer sized for
// a rectangle, the grab that fills it, a put clipped to the viewport row by row, and the
// rotation of a screen rectangle about a point. Image blocks have the graphics library's
// planar layout: word width - 1, word height - 1, then per row planes 0..3.

#include <cstdint>

struct BlockBuffer {
  void* image = nullptr;                        // heap block of `size` bytes, or null
  std::uint16_t size = 0;                       // the image size of the rectangle below
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the rectangle the buffer was sized for
};

extern BlockBuffer blockBuffer;

// Forgets the buffer without giving it back: a test resets the heap along with it.
void ResetBlockBuffer();

// Orders the corners so that (x1, y1) is the top-left and (x2, y2) the bottom-right one.
void normalizeRect(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2);
// True when (x, y) lies strictly inside the normalised rectangle (the border is outside).
bool insideRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                std::int16_t x, std::int16_t y);

// Sizes the buffer for the rectangle. A rectangle too large for one image, or larger than
// the largest free heap block less 300 bytes, shows the error box "Слишком большой кусок !"
// and gives false.
bool allocBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void freeBlock();

// Copies the rectangle (viewport coordinates) into the buffer. The buffer first receives a
// 1x1 image of (0, 0), which stays when the rectangle reaches past the viewport's right or
// bottom edge.
void grabBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Puts the buffer's image with its top-left corner at (x, y) of the viewport in write mode
// 0..4 (CopyPut, XORPut, OrPut, AndPut, NotPut), row by row, leaving out what lies beyond
// the viewport: whole bytes of columns on the left, rows above the top, columns and rows
// past the right and bottom edges.
void putBlockClipped(std::int16_t x, std::int16_t y, int mode);

// Rotates the screen rectangle (x1, y1)-(x2, y2) about (cx, cy) by angle degrees, all in
// absolute screen coordinates, with 8.8 fixed-point factors corrected for the EGA's
// non-square pixels. The source is copied to the hidden page 1 and erased from page 0; its
// pixels are mapped one by one to their new places, so gaps may remain.
void rotateBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                 std::int16_t cx, std::int16_t cy, double angle);
