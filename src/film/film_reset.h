#pragma once
// The film composer layer as at load time: no menu, no file list, no key feed, the
// keyboard layout chooser's settings at their start values.

void ResetFilmLayer();
