#include "platform/CloseRequestDesk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using platform::CloseAnswer;
using platform::CloseRequestDesk;
using platform::CloseSignalAction;

CloseRequestDesk::Time At(int ms) { return CloseRequestDesk::Time{} + std::chrono::milliseconds(ms); }

// One thing that happens to the desk, and what it must say: the signal that ends the program (0:
// none), the signal of the request taken (0: none), or whether a refusal stands.
struct Step {
  enum Kind { kSignal, kTake, kAnswer, kEndRefusal, kRefused } kind;
  int value = 0;
  int atMs = 0;
  int says = 0;
};
Step Signal(int number, int atMs, int ends = 0) { return {Step::kSignal, number, atMs, ends}; }
Step Take(int taken) { return {Step::kTake, 0, 0, taken}; }
Step Answer(CloseAnswer answer) { return {Step::kAnswer, static_cast<int>(answer), 0, 0}; }
Step EndRefusal() { return {Step::kEndRefusal, 0, 0, 0}; }
Step Refused(bool stands) { return {Step::kRefused, 0, 0, stands ? 1 : 0}; }

int Apply(CloseRequestDesk& desk, const Step& step) {
  switch (step.kind) {
    case Step::kSignal:
      return desk.OnSignal(step.value, At(step.atMs));
    case Step::kTake:
      return desk.Take();
    case Step::kAnswer:
      desk.Answer(static_cast<CloseAnswer>(step.value));
      return 0;
    case Step::kEndRefusal:
      desk.EndRefusal();
      return 0;
    case Step::kRefused:
      return desk.Refused() ? 1 : 0;
  }
  return -2;
}

class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe2(fds_, O_CLOEXEC | O_NONBLOCK), 0); }
  ~Pipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }

 private:
  int fds_[2] = {-1, -1};
};

constexpr CloseAnswer kClosing = CloseAnswer::kClosing;
constexpr CloseAnswer kRefused = CloseAnswer::kRefused;

// Signals within half a second of a request are that request, whatever the window answers; only a
// later one ends the program, while the refusal stands or the request is still unanswered; once
// the refusal's cause has gone, a signal is a first one again.
TEST(CloseRequestDesk, WhenASignalClosesTheWindowAndWhenItEndsTheProgram) {
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"the window takes a request and closes",
       {Signal(SIGTERM, 0), Take(SIGTERM), Take(0), Answer(kClosing), Refused(false)}},
      {"a logout's two signals are one request, closed in order",
       {Signal(SIGTERM, 0), Signal(SIGHUP, 1), Take(SIGTERM), Take(0), Answer(kClosing), Signal(SIGINT, 500)}},
      {"a logout's two signals, taken late by a window busy for a while",
       {Signal(SIGTERM, 0), Signal(SIGHUP, 50), Take(SIGTERM), Take(0), Answer(kClosing)}},
      {"a window's thread stuck before it takes the request",
       {Signal(SIGTERM, 0), Signal(SIGHUP, 400), Signal(SIGINT, 501, SIGINT)}},
      {"a close that stalls", {Signal(SIGTERM, 0), Take(SIGTERM), Signal(SIGINT, 501, SIGINT)}},
      {"a shutdown that hangs after the close",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kClosing), Signal(SIGINT, 1000, SIGINT)}},
      {"one signal in the shutdown after a loop that ended by itself, then another",
       {Answer(kClosing), Signal(SIGTERM, 0), Signal(SIGINT, 1000, SIGINT)}},
      {"a refused request and the signals that came with it",
       {Signal(SIGTERM, 0), Signal(SIGHUP, 1), Take(SIGTERM), Answer(kRefused), Refused(true), Signal(SIGINT, 400),
        Signal(SIGHUP, 500), Take(0)}},
      {"a signal while the refusal stands", {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), Signal(SIGINT, 501, SIGINT)}},
      {"a signal hours after a refusal whose cause has gone",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), EndRefusal(), Refused(false),
        Signal(SIGINT, 3600000), Take(SIGINT), Answer(kRefused), Refused(true), Signal(SIGHUP, 3600400),
        Signal(SIGTERM, 3600501, SIGTERM)}},
      {"a refusal ended before the signals that came with it",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), EndRefusal(), Signal(SIGHUP, 400), Take(0),
        Signal(SIGINT, 600), Take(SIGINT), Answer(kClosing)}},
      {"a request after a refusal, answered late",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), EndRefusal(), Signal(SIGINT, 5000),
        Signal(SIGHUP, 5050), Take(SIGINT), Answer(kClosing)}},
      {"the loop's end ends a refusal", {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), Answer(kClosing),
                                        Refused(false), Signal(SIGINT, 5000), Take(SIGINT)}},
  };
  for (const auto& c : cases) {
    Pipe pipe;
    CloseRequestDesk desk(pipe.Read(), pipe.Write());
    desk.SetAction(CloseSignalAction::kAskTheWindow);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(Apply(desk, c.steps[i]), c.steps[i].says) << c.what << ", step " << i + 1;
    }
  }
}

// With no window to ask, or no pipe to hand a request through (no descriptor was left at start),
// every close signal ends the program.
TEST(CloseRequestDesk, ASignalThatCannotBeHandedOverEndsTheProgram) {
  Pipe pipe;
  CloseRequestDesk noWindow(pipe.Read(), pipe.Write());
  CloseRequestDesk noPipe(-1, -1);
  noPipe.SetAction(CloseSignalAction::kAskTheWindow);
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EQ(noWindow.OnSignal(number, At(0)), number);
    EXPECT_EQ(noPipe.OnSignal(number, At(0)), number);
  }
  EXPECT_EQ(noWindow.Take(), 0);
}

// A window's loop that starts or ends drops what the last one left: a request, a refusal.
TEST(CloseRequestDesk, AChangeOfActionStartsAfresh) {
  Pipe pipe;
  CloseRequestDesk desk(pipe.Read(), pipe.Write());
  desk.SetAction(CloseSignalAction::kAskTheWindow);
  EXPECT_EQ(desk.OnSignal(SIGTERM, At(0)), 0);
  EXPECT_EQ(desk.Take(), SIGTERM);
  desk.Answer(kRefused);
  EXPECT_TRUE(desk.Refused());
  desk.SetAction(CloseSignalAction::kEndProgram);
  EXPECT_EQ(desk.OnSignal(SIGHUP, At(100)), SIGHUP);
  desk.SetAction(CloseSignalAction::kAskTheWindow);
  EXPECT_FALSE(desk.Refused());
  EXPECT_EQ(desk.OnSignal(SIGHUP, At(200)), 0);
  desk.SetAction(CloseSignalAction::kEndProgram);
  desk.SetAction(CloseSignalAction::kAskTheWindow);
  EXPECT_EQ(desk.Take(), 0) << "the request left is dropped";
  EXPECT_EQ(desk.OnSignal(SIGINT, At(300)), 0) << "a request of its own, not part of the dropped one";
  EXPECT_EQ(desk.Take(), SIGINT);
}

}  // namespace
