#pragma once
// The two short speaker signals of the editor: a point taken and a point let go.

// 1000 Hz for 100 ms, then 880 Hz for 100 ms.
void pickBeep();
// 500 Hz for 50 ms.
void releaseBeep();
