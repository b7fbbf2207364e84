#pragma once
// The stroked-font layer as at load time: no font in memory, the text settings at their
// defaults, the cosine table not built.

void ResetFontsLayer();
