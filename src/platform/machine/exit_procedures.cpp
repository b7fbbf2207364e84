/*
 * Holds cleanup callbacks under ids and, at the program's end, pops and calls them from the back.
 */
#include "machine/exit_procedures.h"

int ExitProcedures::add(std::function<void()> proc) {
  procs_.push_back({nextId_, std::move(proc)});
  return nextId_++;
}

void ExitProcedures::remove(int id) {
  std::erase_if(procs_, [id](const Entry& e) { return e.id == id; });
}

bool ExitProcedures::run() {
  if (ran_) return false;
  // Set before the calls, so a procedure that calls run() again gets false.
  ran_ = true;
  while (!procs_.empty()) {
    Entry last = std::move(procs_.back());
    procs_.pop_back();
    last.proc();
  }
  return true;
}
