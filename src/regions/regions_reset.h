#pragma once
// The save-under regions layer as at load time: no swap files registered, page 0 active,
// the graphics-state stack empty.

void ResetRegionsLayer();
