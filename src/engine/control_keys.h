#pragma once
// The key poll that runs at every pacing wait: it looks at the keyboard buffer once, so
// it sees only keys a widget placed there and nobody read. Esc ends the demonstration.

void PollControlKeys();
