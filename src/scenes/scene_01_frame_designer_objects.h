#pragma once
// The second half of the frame designer scene, drawn into "kadr1.mgm": a pyramid in space,
// a body of revolution, the two merged into one object, moved, turned by the dynamics
// animation, and an image block moved. The file stays open for the next scene.

void DrawObjectsInSpace();
// The scene's second point buffer empty, as at load time.
void ResetFrameDesignerObjects();
