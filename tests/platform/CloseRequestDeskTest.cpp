#include "platform/CloseRequestDesk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::CloseAnswer;
using platform::CloseRequestDesk;
using platform::CloseSignalAction;

CloseRequestDesk::Time At(int ms) { return CloseRequestDesk::Time{} + std::chrono::milliseconds(ms); }

// One thing that happens to the desk, and what it must say: the signal that ends the program (0:
// none), the signal of the request taken (0: none), or the deadline in ms (-1: none).
struct Step {
  enum Kind { kSignal, kTake, kAnswer, kTime, kDeadline } kind;
  int value = 0;
  int atMs = 0;
  int says = 0;
};
Step Signal(int number, int atMs, int ends = 0) { return {Step::kSignal, number, atMs, ends}; }
Step Take(int taken) { return {Step::kTake, 0, 0, taken}; }
Step Answer(CloseAnswer answer, int ends = 0) { return {Step::kAnswer, static_cast<int>(answer), 0, ends}; }
Step Time(int atMs, int ends = 0) { return {Step::kTime, 0, atMs, ends}; }
Step Deadline(int atMs) { return {Step::kDeadline, 0, 0, atMs}; }

int Apply(CloseRequestDesk& desk, const Step& step) {
  switch (step.kind) {
    case Step::kSignal:
      return desk.OnSignal(step.value, At(step.atMs));
    case Step::kTake:
      return desk.Take();
    case Step::kAnswer:
      return desk.Answer(static_cast<CloseAnswer>(step.value));
    case Step::kTime:
      return desk.OnTime(At(step.atMs));
    case Step::kDeadline: {
      const std::optional<CloseRequestDesk::Time> deadline = desk.Deadline();
      return deadline ? static_cast<int>((*deadline - At(0)) / std::chrono::milliseconds(1)) : -1;
    }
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
constexpr CloseAnswer kStillRefused = CloseAnswer::kStillRefused;

// A window that answers gets every request; one that does not come back is ended by the next
// signal after half a second; a refusal lets a second signal end the program.
TEST(CloseRequestDesk, WhenASignalClosesTheWindowAndWhenItEndsTheProgram) {
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"the window takes a request and closes",
       {Signal(SIGTERM, 0), Deadline(-1), Take(SIGTERM), Take(0), Answer(kClosing), Time(60000)}},
      {"a logout's two signals are one request, closed in order",
       {Signal(SIGTERM, 0), Signal(SIGHUP, 1), Take(SIGTERM), Take(0), Answer(kClosing), Signal(SIGINT, 500)}},
      {"a window's thread stuck before it takes the request",
       {Signal(SIGTERM, 0), Signal(SIGHUP, 400), Signal(SIGINT, 1000, SIGINT)}},
      {"a close that stalls", {Signal(SIGTERM, 0), Take(SIGTERM), Signal(SIGINT, 501, SIGINT)}},
      {"a shutdown that hangs after the close",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kClosing), Signal(SIGINT, 1000, SIGINT)}},
      {"a shutdown that hangs after a loop that ended by itself",
       {Answer(kClosing), Signal(SIGTERM, 0), Deadline(-1), Signal(SIGINT, 1000, SIGINT)}},
      {"a signal while the window handles a close it then refuses",
       {Signal(SIGTERM, 0), Take(SIGTERM), Signal(SIGINT, 100), Answer(kRefused, SIGINT)}},
      {"a second signal after a refusal, refused again as its cause stands",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), Signal(SIGINT, 5000), Take(SIGINT),
        Answer(kStillRefused, SIGINT)}},
      {"a second signal after a refusal, not answered within half a second",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), Signal(SIGINT, 5000), Deadline(5500), Take(SIGINT),
        Time(5499), Time(5500, SIGINT)}},
      {"a second signal after a refusal, which the window closes on",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), Signal(SIGINT, 5000), Take(SIGINT), Answer(kClosing),
        Deadline(-1), Time(60000), Signal(SIGHUP, 5500)}},
      {"a second signal after a refusal, refused for a new cause",
       {Signal(SIGTERM, 0), Take(SIGTERM), Answer(kRefused), Signal(SIGINT, 5000), Take(SIGINT), Answer(kRefused),
        Deadline(-1), Signal(SIGHUP, 9000), Take(SIGHUP)}},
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
  EXPECT_EQ(desk.Answer(kRefused), 0);
  EXPECT_TRUE(desk.Refused());
  EXPECT_EQ(desk.OnSignal(SIGHUP, At(1000)), 0);
  desk.SetAction(CloseSignalAction::kEndProgram);
  desk.SetAction(CloseSignalAction::kAskTheWindow);
  EXPECT_FALSE(desk.Refused());
  EXPECT_EQ(desk.Deadline(), std::nullopt);
  EXPECT_EQ(desk.Take(), 0) << "the request left is dropped";
  EXPECT_EQ(desk.OnSignal(SIGINT, At(1100)), 0) << "a request of its own";
  EXPECT_EQ(desk.Take(), SIGINT);
}

}  // namespace
