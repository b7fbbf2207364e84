#pragma once
// The shared text buffer in which the lecture's widgets hand back what was typed or
// chosen: a scene passes it to a box or selector and reads the result from it, and later
// scenes may find there what an earlier one left.

#include "types/pstr.h"

struct AnswerState {
  PStr<255> answerText;
};

extern AnswerState answer;

void ResetAnswerText();
