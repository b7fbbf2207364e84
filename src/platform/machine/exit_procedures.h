#pragma once
// The program's exit procedures: what must be undone however the program ends (the keyboard
// vector put back, the mouse handler detached, swap files removed). They run once, the last
// added first.

#include <functional>
#include <vector>

class ExitProcedures {
 public:
  // Returns the id that removes it again.
  int add(std::function<void()> proc);
  void remove(int id);
  // Runs them, last added first; false when they had run already.
  bool run();

 private:
  struct Entry {
    int id;
    std::function<void()> proc;
  };
  std::vector<Entry> procs_;
  int nextId_ = 1;
  bool ran_ = false;
};
