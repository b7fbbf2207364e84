#pragma once
// The drawing set-up every widget brackets its run with: the caller's drawing attributes
// and viewport are pushed on entry and popped on exit, and in between the widget draws in
// copy mode with solid thin lines and the 8x8 font on the whole screen. Also the pointer
// the widget hides around every redraw: the scripted one under a script, else the mouse's.

#include "lists/str_list.h"

struct WidgetContextState {
  StrList viewportStack;  // 9-byte viewport records, innermost last
};

extern WidgetContextState widgetContext;

void ResetWidgetContext();

void EnterWidgetContext();
// An exit without a matching entry rings one bell and ends the program with code 0.
void LeaveWidgetContext();

// Hides the widget's pointer; true when a mouse sprite was on the screen.
bool HideWidgetPointer();
// Shows it again: the scripted pointer where it stands, or the mouse sprite if it was shown.
void ShowWidgetPointer(bool mouseWasShown);
