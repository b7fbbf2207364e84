#pragma once
// The program back in the state it is loaded in, so that it can run again from its start in
// the same process, as a fresh process would run it: every layer is reset, from the scenes
// down to the platform. The host maps drive C: again and builds a new machine for the run;
// no machine needs to exist for the reset.

// The scenes' own state: the start directory not noted, the frame designer's second point
// buffer empty.
void ResetScenesLayer();

// Every layer, from the top down. A module's reset touches only its own state: heap blocks
// and open files it held are forgotten with it and given back by the heap and DOS resets
// (swap files were erased by the program's exit procedure when its run ended).
void ResetProgram();
