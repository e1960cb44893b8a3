#pragma once
// The close requests that the signal thread hands to the window's thread, and the rules by which
// a close signal ends the program instead. One owner for both threads: it knows when it handed the
// last request over, whether the window has answered it, and whether the window's refusal stands.
#include <chrono>
#include <mutex>

namespace platform {

// What the signal thread does with a close signal.
enum class CloseSignalAction {
  // Ends the program as the signal's default action would: there is no window to ask.
  kEndProgram,
  // Hands a close request to the window's thread, as CloseRequestDesk says.
  kAskTheWindow,
};

// The window's answer to the close request it took.
enum class CloseAnswer {
  // It closes, or its loop is over (said with no request open too): the program ends in order.
  kClosing,
  // It cannot close now, and says why on standard error; the refusal stands until the window
  // says that its cause has gone (EndRefusal).
  kRefused,
};

// One rule: signals within half a second of a request's handing over are that request, whatever
// the window answers (a logout sends SIGTERM and SIGHUP together). A refused request changes
// nothing more. Only a signal that comes later ends the program at once, while the refusal still
// stands (the user insists) or while the request has gone unanswered (the window's thread is stuck
// before its loop, inside the close or a long step, or in its shutdown). Otherwise a signal is a
// new request.
// Thread-safe. OnSignal returns the signal to end the program by, else 0.
class CloseRequestDesk {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kOneRequestWithin{500};

  // Requests go through the pipe `readFd`/`writeFd` (non-blocking, owned by the caller). Without
  // one (-1: no descriptor was left) a signal ends the program even with a window to ask.
  CloseRequestDesk(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {}

  // A change drops the last request and the refusal, and what the pipe holds.
  void SetAction(CloseSignalAction action);
  CloseSignalAction Action() const;

  // The signal thread's side: a signal taken `now`.
  int OnSignal(int number, Time now);

  // The window's thread's side: the pipe to watch; the close signal of a request handed over, 0
  // when there is none; its answer; the end of the cause of its refusal. Whether a refusal stands.
  int ReadFd() const { return readFd_; }
  int Take();
  void Answer(CloseAnswer answer);
  void EndRefusal();
  bool Refused() const;

 private:
  int TakeFromPipe();

  const int readFd_;
  const int writeFd_;
  mutable std::mutex lock_;
  CloseSignalAction action_ = CloseSignalAction::kEndProgram;
  // The signal of the last request handed over (0: none since the action was set), and when.
  int handed_ = 0;
  Time handedAt_{};
  // Handed over and not answered yet, or answered with a close that has not ended the program yet.
  bool open_ = false;
  bool refused_ = false;
};

}  // namespace platform
