#pragma once
// The script that stands in for mouse and keyboard while the lecture drives the program's
// widgets: a short text of moves, clicks, button glides, typed keys and pauses. This unit
// holds the script state and the tokeniser, which reads one token at a time from the
// front of scriptText; a script it cannot read rings three bells and ends the program.

#include <cstdint>

#include "types/pstr.h"

struct ScriptState {
  bool scriptMode = false;         // widgets read scriptText; never cleared once set
  PStr<255> scriptText;            // the unread rest of the script
  std::int16_t scriptPause = 200;  // ms between scripted events; set by D, kept across scripts
  std::int16_t scriptPointerX = 0;
  std::int16_t scriptPointerY = 0;
  std::int16_t savedPointerX = 0;  // stored by MS, glided back to by MR
  std::int16_t savedPointerY = 0;
  void (*scriptCallback)() = nullptr;  // run by C; the program registers none
  PStr<255> scriptToken;               // the last token read
  std::int16_t scriptArg1 = 0;
  std::int16_t scriptArg2 = 0;
};

extern ScriptState script;

void ResetScript();

// Reads one token from the front of scriptText and removes it. An empty script gives "E";
// tokens that carry numbers set arg1 (and arg2), the others leave them unchanged.
void NextScriptToken(PStr<255>& token, std::int16_t& arg1, std::int16_t& arg2);

// A bad script: three bells on standard output and exit code 0, graphics left open.
[[noreturn]] void ScriptError();

// Widget entry: with scriptMode set, an empty script is a bad script.
void RequireScriptText();
// Dialog boxes raise the letters a..z of scriptText to capitals before their first token.
void UpcaseScriptLetters();

// True when low <= value <= high; the widgets' hit tests.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high);
