#pragma once
// The close requests that the signal thread hands to the window's thread, and the rules by which
// a close signal ends the program instead. One owner for both threads: it knows when it handed the
// open request over and how the window answered it.
#include <chrono>
#include <mutex>
#include <optional>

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
  // It refused, and says why on standard error.
  kRefused,
  // It refused for the cause of its last refusal, which still stood when the request came.
  kStillRefused,
};

// While the window is asked, a close signal is handed over as a request unless one is open. A
// request stays open until the window refuses it, and for good once the window closes. A signal
// within half a second of the open request's handing over belongs to it (a logout sends SIGTERM
// and SIGHUP together): it changes nothing when the window closes and ends the program when the
// window refuses. A later one ends the program at once: the window's thread has not come back
// (stuck before its loop, inside the close or a long step, or its loop over and the program not
// yet gone). After a refusal the window must answer the next request within half a second, else
// that request's signal ends the program; so does a refusal it gives again (kStillRefused).
// Thread-safe. Each call that may end the program returns the signal to end it by, else 0.
class CloseRequestDesk {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kWindowAnswersWithin{500};

  // Requests go through the pipe `readFd`/`writeFd` (non-blocking, owned by the caller). Without
  // one (-1: no descriptor was left) a signal ends the program even with a window to ask.
  CloseRequestDesk(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {}

  // A change drops the open request and the refusal, and what the pipe holds.
  void SetAction(CloseSignalAction action);
  CloseSignalAction Action() const;

  // The signal thread's side: a signal taken `now`; when an open request runs out of time (after
  // a refusal, unanswered), nothing when none can; that time reached.
  int OnSignal(int number, Time now);
  std::optional<Time> Deadline() const;
  int OnTime(Time now);

  // The window's thread's side: the pipe to watch; the close signal of a request handed over, 0
  // when there is none; its answer. Whether the last answer was a refusal.
  int ReadFd() const { return readFd_; }
  int Take();
  int Answer(CloseAnswer answer);
  bool Refused() const;

 private:
  // A request after a refusal, not answered yet: it has half a second. Called under the lock.
  bool AwaitsAnswer() const;

  const int readFd_;
  const int writeFd_;
  mutable std::mutex lock_;
  CloseSignalAction action_ = CloseSignalAction::kEndProgram;
  bool open_ = false;
  Time handedAt_{};
  int handed_ = 0;
  int belonging_ = 0;
  bool refused_ = false;
};

}  // namespace platform
