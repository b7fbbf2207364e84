#pragma once
// The keys the widgets read, by number: characters, or the scan codes of extended keys
// (which follow a 0 character), since both act the same.

enum WidgetKey : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyCtrlN = 14,
  kKeyShiftTab = 15,  // also Ctrl+O
  kKeyCtrlY = 25,
  kKeyEsc = 27,
  kKeyHome = 71,
  kKeyUp = 72,
  kKeyPgUp = 73,
  kKeyLeft = 75,
  kKeyRight = 77,
  kKeyEnd = 79,
  kKeyDown = 80,
  kKeyPgDn = 81,
  kKeyIns = 82,
  kKeyDel = 83,
};
