#include "platform/ProcessSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/ProgramEndCleanup.h"

namespace platform {

namespace {

constexpr int kCloseSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr const char* kThreadName = "close-signals";

sigset_t CloseSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : kCloseSignals) sigaddset(&set, number);
  return set;
}

// The signal thread and what it waits for: the close signals taken, and one of them that its owner
// sends it to stop it. Never destroyed: an exit() runs the static destructors while the thread
// still waits, and a joinable std::thread destroyed then would abort the program.
struct SignalThread {
  std::thread thread;
  sigset_t taken;
  int wake = 0;
  std::atomic<bool> stopping{false};
  bool running = false;
};

SignalThread& TheSignalThread() {
  static SignalThread* const signalThread = new SignalThread;
  return *signalThread;
}

// Made at the first start and, like the thread, kept until the process is gone.
std::atomic<CloseRequestDesk*> g_desk{nullptr};

std::atomic<CloseRequestDesk::Time (*)()> g_signalTime{&std::chrono::steady_clock::now};

// How many of each close signal, by its place in kCloseSignals, the thread has done with.
std::atomic<unsigned> g_handled[std::size(kCloseSignals)];

std::atomic<unsigned>* HandledCount(int number) {
  for (size_t i = 0; i < std::size(kCloseSignals); ++i) {
    if (kCloseSignals[i] == number) return &g_handled[i];
  }
  return nullptr;
}

CloseRequestDesk* MakeDesk() {
  int fds[2];
  // Without the pipe (no descriptor left) every signal ends the program.
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) fds[0] = fds[1] = -1;
  return new CloseRequestDesk(fds[0], fds[1]);
}

void TakeSignals(SignalThread& self, CloseRequestDesk& desk) {
  // The one thread whose mask lacks them while it waits (sigwaitinfo takes them through that).
  ::pthread_setname_np(::pthread_self(), kThreadName);
  for (;;) {
    const int number = ::sigwaitinfo(&self.taken, nullptr);
    if (number < 0) continue;
    if (self.stopping.load()) return;
    if (const int end = desk.OnSignal(number, g_signalTime.load()()); end != 0) EndProgramBy(end);
    if (std::atomic<unsigned>* handled = HandledCount(number)) handled->fetch_add(1);
  }
}

}  // namespace

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

void IgnoreBrokenPipeSignal() { ::signal(SIGPIPE, SIG_IGN); }

short GiveChildDefaultSignals(posix_spawnattr_t& attributes) {
  // The close signals are blocked in every thread of ours; a started program could not be stopped
  // by them if it inherited that.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Every signal back to its default, not only those the program ignores (SIGPIPE, SIGXFSZ): the C
  // library's posix_spawn sets its own two internal signals (32 and 33) to "ignored" in the child
  // unless they are named here, and that would outlive the exec. Its sigfillset leaves them out, so
  // the set is filled by hand.
  sigset_t all;
  std::memset(&all, 0xff, sizeof all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  return POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
}

void BlockCloseSignals() {
  const sigset_t set = CloseSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

CloseSignalThread::CloseSignalThread(CloseSignalAction action) {
  SignalThread& self = TheSignalThread();
  if (self.running) return;
  sigemptyset(&self.taken);
  self.wake = 0;
  for (const int number : kCloseSignals) {
    struct sigaction current {};
    ::sigaction(number, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    sigaddset(&self.taken, number);
    self.wake = number;
  }
  if (self.wake == 0) return;
  if (!g_desk.load()) g_desk.store(MakeDesk());
  CloseRequestDesk& desk = *g_desk.load();
  desk.SetAction(action);
  self.stopping.store(false);
  self.thread = std::thread(TakeSignals, std::ref(self), std::ref(desk));
  self.running = true;
  started_ = true;
}

CloseSignalThread::~CloseSignalThread() {
  if (!started_) return;
  SignalThread& self = TheSignalThread();
  self.stopping.store(true);
  // Thread-directed: only the signal thread takes it, whatever else is pending for the process.
  ::pthread_kill(self.thread.native_handle(), self.wake);
  self.thread.join();
  self.running = false;
}

void SetCloseSignalAction(CloseSignalAction action) {
  if (CloseRequestDesk* desk = g_desk.load()) desk->SetAction(action);
}

void SetCloseSignalTime(CloseRequestDesk::Time (*now)()) {
  g_signalTime = now ? now : &std::chrono::steady_clock::now;
}

unsigned CloseSignalsHandled(int number) {
  const std::atomic<unsigned>* handled = HandledCount(number);
  return handled ? handled->load() : 0;
}

CloseSignalAction GetCloseSignalAction() {
  const CloseRequestDesk* desk = g_desk.load();
  return desk ? desk->Action() : CloseSignalAction::kEndProgram;
}

int CloseRequestFd() {
  const CloseRequestDesk* desk = g_desk.load();
  return desk ? desk->ReadFd() : -1;
}

int TakeCloseRequest() {
  CloseRequestDesk* desk = g_desk.load();
  return desk ? desk->Take() : 0;
}

void AnswerCloseRequest(CloseAnswer answer) {
  if (CloseRequestDesk* desk = g_desk.load()) desk->Answer(answer);
}

void EndCloseRefusal() {
  if (CloseRequestDesk* desk = g_desk.load()) desk->EndRefusal();
}

bool CloseRefused() {
  const CloseRequestDesk* desk = g_desk.load();
  return desk && desk->Refused();
}

void EndProgramBy(int signal) {
  RunProgramEndCleanup();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // Not reached for the close signals, whose default action ends the process.
  ::_exit(128 + signal);
}

}  // namespace platform
