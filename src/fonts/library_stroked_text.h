#pragma once
// The graphics library's own stroked fonts (numbers 1..9, the files of registry entries
// 1..9; the window captions use font 2, LITT.CHR) drawn for the library through its
// stroked-text seam: horizontal, at the user character size multX / divX by multY / divY
// (or size / 4 for sizes 1..10), justified as the stroked-text renderer justifies. The
// font file is read from the current directory when first needed; while it cannot be
// read the text draws nothing and measures 0.

// Hands the renderer to the graphics library (done by initFontTables).
void installLibraryStrokedText();
