#pragma once
// How the program is ended from outside. The signals that ask a program to
// end (SIGTERM, SIGINT, SIGHUP) arrive as quit requests (SDL_QUIT) in the
// event loop, so it ends the way its close button ends it, never in the
// middle of whatever it was doing; and a lost display ends it at once.

#include <thread>

namespace platform {

// Blocks those signals in the calling thread, and so in every thread
// started from it later, and tells SDL not to catch them itself. Call it
// first thing in main, before SDL or any library starts a thread. Children
// made by fork (a browser opened for a link) get them back unblocked.
void BlockTerminationSignals();

// While it lives, a small thread waits for those signals and posts a quit
// request for each (SDL_PushEvent is safe from any thread and wakes the
// event loop). Create it once SDL's events run, and let it go before them.
class TerminationWatcher {
 public:
  TerminationWatcher();
  ~TerminationWatcher();
  TerminationWatcher(const TerminationWatcher&) = delete;
  TerminationWatcher& operator=(const TerminationWatcher&) = delete;

 private:
  int signals_ = -1;  // the blocked signals, as they come
  int stop_ = -1;     // tells the thread to finish
  std::thread thread_;
};

// When the X server goes away (a logout, a crashed display), Xlib would end
// the program from inside whatever call noticed it, running exit handlers
// while other threads still run. Instead: one line on standard error and an
// immediate end with exit code 1. Call it once the display is open.
void EndAtOnceWhenTheDisplayIsLost();

}  // namespace platform
