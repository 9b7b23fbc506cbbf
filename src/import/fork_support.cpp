/*
 * Gives the process-starting code descriptors that close on destruction, close-on-exec pipes and
 * control over signals; the mask that SignalsHeld sets stays in a forked child until
 * DefaultSignals clears it.
 */
#include "import/fork_support.h"

#include <fcntl.h>
#include <unistd.h>

namespace rodida {

void Fd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int Fd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool MakePipe(Fd& read, Fd& write) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  read.Reset(ends[0]);
  write.Reset(ends[1]);
  return true;
}

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

// The mask is cleared last, so a signal already pending meets its default action. SIGKILL and
// SIGSTOP refuse a new action, and that failure is ignored.
void DefaultSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace rodida
