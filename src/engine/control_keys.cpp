/*
 * Takes at most one waiting key: Esc closes graphics and halts, others are dropped.
 */
#include "engine/control_keys.h"

#include "graph/graph.h"
#include "machine/machine.h"
#include "textkit/crt.h"

void PollControlKeys() {
  if (!KeyPressed()) return;
  const std::uint8_t key = ReadKey();
  if (key == 27) {
    CloseGraph();
    pc().halt(0);
  }
}
