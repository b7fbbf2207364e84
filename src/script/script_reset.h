#pragma once
// The script layer as at load time: no script, the widgets' viewport stack empty.

void ResetScriptLayer();
