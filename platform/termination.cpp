/*
 * Turns the termination signals into quit events. BlockTerminationSignals blocks them so they stay
 * queued; a signalfd only receives blocked signals. TerminationWatcher then reads them on its own
 * thread and pushes one SDL_QUIT for each. Its eventfd wakes that thread to finish, and the
 * destructor writes it, joins the thread and closes both descriptors. The X I/O error handler ends
 * the process with _exit.
 */
#include "platform/termination.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

// Runs in the child after every fork: a program started from here must be
// able to end by these signals as usual.
void UnblockInChild() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Waits with no timeout. EINTR retries, and any other poll error ends the thread. The stop
// descriptor is checked before reading, so shutdown wins over a queued signal. A short read is
// skipped without posting.
void Watch(int signals, int stop) {
  pollfd ready[2] = {{signals, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready[1].revents != 0) return;
    signalfd_siginfo info;
    if (::read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

int DisplayLost(Display* display) {
  std::fprintf(stderr, "%s: the connection to the display %s was lost; ending now.\n", program_invocation_short_name,
               display ? DisplayString(display) : "");
  std::fflush(stderr);
  // Exit handlers would tear down libraries that other threads still use.
  ::_exit(1);
}

}  // namespace

void BlockTerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // The child handler restores delivery in forked programs, whose signal mask is otherwise
  // inherited blocked.
  pthread_atfork(nullptr, nullptr, &UnblockInChild);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

TerminationWatcher::TerminationWatcher() {
  const sigset_t set = TerminationSet();
  signals_ = ::signalfd(-1, &set, SFD_CLOEXEC);
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  if (signals_ < 0 || stop_ < 0) {
    if (signals_ >= 0) ::close(signals_);
    if (stop_ >= 0) ::close(stop_);
    throw std::runtime_error("Cannot watch for termination signals");
  }
  thread_ = std::thread(Watch, signals_, stop_);
}

TerminationWatcher::~TerminationWatcher() {
  ::eventfd_write(stop_, 1);
  // The thread is joined before the descriptors are closed, so it never polls a closed descriptor.
  thread_.join();
  ::close(signals_);
  ::close(stop_);
}

void EndAtOnceWhenTheDisplayIsLost() { XSetIOErrorHandler(&DisplayLost); }

}  // namespace platform
