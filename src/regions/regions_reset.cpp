#include "regions/regions_reset.h"

#include "regions/active_page.h"
#include "regions/graph_state_stack.h"
#include "regions/swap_file.h"

void ResetRegionsLayer() {
  ResetSwapFiles();
  ResetActivePage();
  InitGraphStateStack();  // empties the stack: its state at load time
}
