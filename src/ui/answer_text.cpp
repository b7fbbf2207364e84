/*
 * Holds the shared answer buffer and empties it on reset.
 */
#include "ui/answer_text.h"

AnswerState answer;

void ResetAnswerText() {
  answer = AnswerState{};
}
