// Scene 8: "Объект", "Текущий": objects 1 and 2 of the frame blink in turn; the second
// stays in the point buffer as the current object.

#include "frame/model/wireframe.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

void scene_select_object() {
  RunWindowSection();
  MenuStepTo(3, 1, 10, {180, 15});
  for (int object = 1; object <= 2; ++object) {
    ReadIndexedObject(object, pointBuffer.points.data(), pointBuffer.pointCount);
    BlinkFigure(pointBuffer.points.data(), pointBuffer.pointCount, 4 * GlideSteps());
  }
}
