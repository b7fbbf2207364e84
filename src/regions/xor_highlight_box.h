#pragma once
// The highlight of menu headers, menu items and tool cells: the rectangle inverted row by
// row in a colour with XOR lines, so that drawing it twice restores it. The caller's
// drawing attributes are kept.

void XorHighlightBox(int x1, int y1, int x2, int y2, int colour);
