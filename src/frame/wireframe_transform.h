#pragma once
// The player's wireframe records: an object is drawn and indexed; a transform erases the
// object it names and draws the shape of the object record that follows it, either at
// once or animated step by step on the two display pages, drawing with XOR on the hidden
// page and then showing it.

#include "frame/format/frame_records.h"

// RecObject3D after its code: indexes the object at the current position, reads it into
// the point buffer and draws it in CopyPut.
void executeObject3D();

// The animation alone, on the object in the point buffer, which is on page 0: its shape is
// erased, the steps are shown in turn on the two pages, and the point buffer ends holding
// the last step computed on page 0 (the final shape for an even number of steps), drawn
// nowhere.
void animateTransform3D(const Transform3D& t);

// RecTransform3D with its operands read. An objectNumber that names no element of the
// object index changes nothing; a following RecObject3D is then played on its own.
void executeTransform3D(const Transform3D& t, bool animate);
