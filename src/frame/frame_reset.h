#pragma once
// The frame layer as at load time: the view and work area, the frame file (closed), the
// point buffer and its edges, the image block, the editor's record arrays and object lists,
// the player, the status bar and the error box seam.

void ResetFrameLayer();
