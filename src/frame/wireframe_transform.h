#pragma once
// The player's wireframe records: an object is drawn and indexed; a transform erases the
// object it names and draws the shape of the object record that follows it, either at
// once or animated step by step on the two display pages, drawing with XOR on the hidden
// page and then showing it.

#include <cstdint>
#include <optional>

#include "frame/format/frame_records.h"

// What the animations of one frame may cost in all: a step costs the object's edges drawn
// twice, its points moved once and one more for showing it. The lecture's animations cost a
// few hundred; this bounds the host's work on any frame (a quarter of a second or so)
// without changing what a frame one can watch shows.
inline constexpr std::int32_t kFrameAnimationBudget = 100'000;

// RecObject3D after its code: indexes the object at the current position, reads it into
// the point buffer and draws it in CopyPut.
void executeObject3D();

// The animation alone, on the object in the point buffer, which is on page 0: its shape is
// erased, the steps are shown in turn on the two pages, and the point buffer ends holding
// the last step computed on page 0 (the final shape for an even number of steps), drawn
// nowhere.
void animateTransform3D(const Transform3D& t);

// The steps an animation of t may take on an object of points points and edges edges with
// budget left (at most t.steps, which costs nothing when below 1), and the budget left after
// them; nothing when it cannot have even two of the steps it needs.
std::optional<std::int16_t> affordableSteps(const Transform3D& t, int points, int edges,
                                            std::int32_t& budget);

// RecTransform3D with its operands read. An objectNumber that names no element of the
// object index changes nothing; a following RecObject3D is then played on its own. When
// animated, the steps are cut to what is left of budget, which they use up: the motion is
// the same in fewer, larger steps, and a transform that can have none is shown at once.
void executeTransform3D(const Transform3D& t, bool animate, std::int32_t& budget);
