/*
 * Resets the dialog toolkit by calling the reset of four modules.
 */
#include "ui/ui_reset.h"

#include "ui/answer_text.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"
#include "ui/file_selector.h"

void ResetUiLayer() {
  ResetFileSelector();
  ResetBoxes();
  ResetAnswerText();
  ResetColorSets();
}
