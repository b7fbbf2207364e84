#include "winscript/window_script.h"

#include <string>

#include "dos/dos_io.h"
#include "machine/machine.h"

WindowScript windowScript;

void ResetWindowScriptModule() { windowScript = WindowScript{}; }

void ResetWindowStyle() {
  const WindowScript defaults;
  WindowScript& w = windowScript;
  w.shadowDx = defaults.shadowDx;
  w.shadowDy = defaults.shadowDy;
  w.xSize = defaults.xSize;
  w.ySize = defaults.ySize;
  w.textShadowColor = defaults.textShadowColor;
  w.shadowColor = defaults.shadowColor;
  w.backColor = defaults.backColor;
  w.textColor = defaults.textColor;
  w.frameColor = defaults.frameColor;
  w.frameStyle = defaults.frameStyle;
  w.lineGap = defaults.lineGap;
  w.marginLeft = defaults.marginLeft;
  w.marginRight = defaults.marginRight;
  w.marginTop = defaults.marginTop;
  w.marginBottom = defaults.marginBottom;
  w.centered = defaults.centered;
  w.textShadow = defaults.textShadow;
}

std::string ForceExtension(std::string_view name, std::string_view ext) {
  // The extension is the text after the last dot of the last path component.
  const std::size_t slash = name.find_last_of("\\:");
  const std::size_t dot = name.find_last_of('.');
  const bool hasExt = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string result(hasExt ? name.substr(0, dot) : name);
  result += '.';
  result += ext;
  return result;
}

void WindowScriptOpen(std::string_view name) {
  WindowScript& w = windowScript;
  Assign(w.file, ForceExtension(name, "WIN"));
  {
    IoChecksOff unchecked;
    Reset(w.file, 1);
    if (IOResult() != 0) {
      pc().writeStdout("Window file not found.\n");
      pc().halt(0);
    }
  }
  w.open = true;
  ResetWindowStyle();
  w.shown = false;
  w.sectionDone = false;
}

void WindowScriptClose() {
  WindowScript& w = windowScript;
  if (!w.open) return;
  IoChecksOff unchecked;
  Close(w.file);
  IOResult();
  w.open = false;
}
