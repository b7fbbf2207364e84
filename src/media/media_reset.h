#pragma once
// The music and slide layer as at load time: the play state, no sub-menu box open.

void ResetMediaLayer();
