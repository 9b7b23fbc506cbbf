// What starting a process from this threaded program needs: descriptors that close themselves,
// pipes that no program started later inherits, and signals held across the fork and set back
// to their defaults in the new process. Until it runs another program, a process forked from a
// threaded one may only make the calls that a signal handler may make: no allocation, no lock.
#pragma once

#include <signal.h>

namespace rodida {

// A file descriptor, closed when the object goes.
class Fd {
 public:
  Fd() = default;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }
  int get() const { return fd_; }
  void Reset(int fd = -1);
  // The descriptor, no longer closed by this object.
  int Release();

 private:
  int fd_ = -1;
};

// Both ends of a new pipe, each closed when a program is run (close-on-exec); false when none
// could be made.
bool MakePipe(Fd& read, Fd& write);

// Every signal blocked in this thread for as long as the object lives: a signal that reached a
// new process before it has let go of this program's handlers would run this program's cleanup
// there. A forked process inherits the mask and calls DefaultSignals.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// In a forked process: every signal back to its default action (one this program ignores, such
// as SIGXFSZ, included) and none blocked.
void DefaultSignals();

}  // namespace rodida
