#pragma once
// SIGINT, SIGTERM, SIGHUP, SIGPIPE and SIGQUIT end a run as Esc does: the first reaches the
// program as Esc, so it ends through its own exit path with its recordings completed, and a
// second ends it at once. The process then exits with 128 + the first signal's number. A
// signal that was ignored when the run started (a run started in the background) stays
// ignored.

class Machine;

class StopSignals {
 public:
  // Installs the handlers; signals of an earlier run are forgotten.
  StopSignals();
  // Puts the previous handlers back.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // At a safe point of the program: a new signal becomes Esc, a second one halts the run.
  void deliver(Machine& machine);

  // The number of the first stop signal of the run, 0 when none came.
  static int first();
  // Becomes readable when a stop signal comes, for a thread that sleeps in poll(); it
  // reads what is there away. -1 when it could not be made.
  static int wakeFd();

 private:
  int delivered_ = 0;
};
