/*
 * Brings the libraries back to their load-time state through each one's own reset.
 */
#include "reset/platform_reset.h"

#include "dos/dos_drives.h"
#include "dos/heap.h"
#include "graph/graph.h"
#include "mouse/mouse.h"
#include "textkit/crt.h"
#include "textkit/text_output.h"

void ResetPlatform() {
  ResetMouse();
  ResetTextKit();
  ResetCrt();
  ResetGraph();
  ResetHeap();
  ResetDos();
}
