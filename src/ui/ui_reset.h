#pragma once
// The dialog toolkit layer as at load time: the colour sets, the answer text, the boxes'
// dialog and buttons, the text-input hooks and the file selector's lists.

void ResetUiLayer();
