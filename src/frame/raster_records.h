#pragma once
// The frame player's raster records, executed right after their code was read: quads
// filled or erased, blocks rotated, dragged along a path and moved, flood fills. Each
// consumes all its operands, including when it draws nothing because its points lie off
// the screen or its block does not fit in memory.

void playFillQuad();
void playEraseQuad();
void playRotateBlock();
void playDragBlock();
void playMoveBlock();
void playFloodFill();
