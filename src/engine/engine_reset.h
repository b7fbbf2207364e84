#pragma once
// The entry layer as at load time: the view stack not yet created.

void ResetEngineLayer();
