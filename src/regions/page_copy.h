#pragma once
// Whole-page copies between display pages 0 and 1 through the EGA latches: in write mode 1
// each byte read loads all four planes and the following write stores them, so one pass
// over the 28000 bytes of a page copies the full 640x350 picture.

void CopyPage0ToPage1();
void CopyPage1ToPage0();
