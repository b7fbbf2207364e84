#pragma once
// The window-script layer as at load time: no script open, the style and its slots at
// their start values, the page-1 position at (0, 0).

void ResetWinscriptLayer();
