#pragma once
// The signals the program turns off or takes over for itself, and gives back to the programs it
// starts (an ignored signal stays ignored across exec).
#include <signal.h>
#include <spawn.h>

#include "platform/CloseRequestDesk.h"

namespace platform {

// Called at the start of main, right after OwnStandardDescriptors. A write beyond the file-size
// limit (ulimit -f) then fails with EFBIG and is reported like a full disk, instead of killing the
// program in the middle of a save.
void IgnoreFileSizeLimitSignal();

// Called beside it. A write to a pipe or socket whose reader has gone (standard error to a closed
// log stream, `| head -1`) then fails with EPIPE and costs only what it wrote, instead of killing
// the program, with all that its close would have saved.
void IgnoreBrokenPipeSignal();

// Sets up `attributes` so that the started program has every signal at its default action and
// none blocked, whatever the calling thread has; returns the flags to add to the attributes.
short GiveChildDefaultSignals(posix_spawnattr_t& attributes);

// The close signals: SIGINT (Ctrl+C in the terminal), SIGTERM (logging out) and SIGHUP (the
// terminal closed). The first line of main blocks them, before any thread exists, so that every
// thread started later (the toolkit's and the libraries' too) inherits the block: no handler ever
// runs, so no call anywhere (a device read's poll, a wait) is cut short with EINTR by them. One
// thread of ours takes them (CloseSignalThread).
void BlockCloseSignals();

// The one thread that takes the close signals, with sigwaitinfo, and does with each what the
// current action and the close requests' rules say (CloseRequestDesk). Made in main right after
// BlockCloseSignals; its end stops and joins the thread. The thread and what it shares live as
// long as the process: an exit() (the toolkit's, when the display goes) runs the static destructors
// while it still waits, and ends the program as it should. A signal ignored from the start (Ctrl+C
// of a program started in the background by a script) is not taken and stays ignored. One at a
// time.
class CloseSignalThread {
 public:
  explicit CloseSignalThread(CloseSignalAction action);
  ~CloseSignalThread();
  CloseSignalThread(const CloseSignalThread&) = delete;
  CloseSignalThread& operator=(const CloseSignalThread&) = delete;

 private:
  bool started_ = false;
};

void SetCloseSignalAction(CloseSignalAction action);
CloseSignalAction GetCloseSignalAction();

// The clock by which the signal thread times the signals it takes (nullptr: the steady clock).
// Tests hold it still, so that what happens within one request's half second does not depend on
// how soon a loaded machine runs the window's thread.
void SetCloseSignalTime(CloseRequestDesk::Time (*now)());

// How many close signals `number` the signal thread has done with since the process started:
// handed over as a request, or found part of one. One that ended the program never counts. A
// signal no longer pending may still be on its way there: tests wait for this count.
unsigned CloseSignalsHandled(int number);

// The window's thread's side, while a signal thread runs: the read end of the close-request pipe
// (else -1); the close signal of the request handed over, 0 when none is; the window's answer to
// it; the end of the cause of its refusal. Whether the window's refusal stands.
int CloseRequestFd();
int TakeCloseRequest();
void AnswerCloseRequest(CloseAnswer answer);
void EndCloseRefusal();
bool CloseRefused();

// Ends the program as `signal` at its default action does, so that its parent (a shell) sees
// which signal ended it. Only the program-end clean-up runs on the way out (RunProgramEndCleanup):
// no destructor, no exit handler.
[[noreturn]] void EndProgramBy(int signal);

}  // namespace platform
