#include "framework/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <QWidget>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildrenAsTheProgramStarts.h"
#include "PumpUntil.h"
#include "TestDialogs.h"
#include "framework/TestSeams.h"
#include "platform/Clock.h"
#include "platform/ProcessSignals.h"

namespace {

using testutil::PumpUntil;

constexpr unsigned WM_TEST = fw::WM_USER + 9;

class Sink : public fwtest::RecordingDialog {
 public:
  std::function<void()> onMessage;
  std::function<void()> onTick;
  std::function<void()> whileClosing;
  int messages = 0;
  int ticks = 0;
  bool refuseClose = false;

  intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg != WM_TEST) return Dialog::OnMessage(msg, wParam, lParam);
    ++messages;
    if (onMessage) onMessage();
    return 0;
  }
  void OnTimer(unsigned id) override {
    KillTimer(id);
    ++ticks;
    if (onTick) onTick();
  }
  void OnClose() override {
    if (whileClosing) whileClosing();
    if (refuseClose) {
      events.push_back("OnClose refused");
    } else {
      RecordingDialog::OnClose();
    }
  }
};

TEST(WaitAnswering, WaitsOnTheClockRunningPostedMessagesAndHoldsTimersWhenAsked) {
  platform::ManualClock clock;
  platform::Clock::Scoped useClock(clock);
  for (const bool hold : {true, false}) {
    Sink sink;
    ASSERT_TRUE(sink.Create(nullptr));
    sink.SetTimer(5, 1);
    // Handled during the wait; afterwards the timer is certainly due.
    sink.onMessage = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    sink.PostMessage(WM_TEST, 0, 0);
    const uint32_t before = clock.TickCount();
    fw::Application::WaitAnswering(1005, hold);
    EXPECT_EQ(clock.TickCount() - before, 1005u);
    EXPECT_EQ(sink.messages, 1) << hold;
    EXPECT_EQ(sink.ticks, hold ? 0 : 1) << hold;
  }
}

// Runs `window` as the program's window; `whileShown` runs inside. Close signals reach it as they
// reach the program's window.
int RunWithCloseSignals(fw::Dialog& window, std::function<void()> whileShown) {
  fw::ModalScript script;
  script.Do([&](fw::Dialog&) { whileShown(); });
  int argc = 0;
  fw::Application application(argc, nullptr);
  return application.Run(window);
}

// Sends `number` to the process, as kill(1) does, and runs messages until `handled`.
bool SignalUntil(int number, const std::function<bool()>& handled) {
  return ::kill(::getpid(), number) == 0 && PumpUntil(handled);
}

bool RequestWaiting() {
  pollfd ready{platform::CloseRequestFd(), POLLIN, 0};
  return ::poll(&ready, 1, 0) == 1;
}

// Sends `number` to the process, waits until the signal thread has handed the request over, and
// runs messages until the window has taken it, and so answered it.
bool SignalAndAwaitAnswer(int number) {
  pollfd ready{platform::CloseRequestFd(), POLLIN, 0};
  return ::kill(::getpid(), number) == 0 && ::poll(&ready, 1, 10000) == 1 && PumpUntil([] { return !RequestWaiting(); });
}

// Sends `number` to the process and waits, running no message, until the signal thread has handled
// it. Taken alone (no longer pending), it may still be acted on once the test has gone on: after the
// window's loop, by the action of the program's end.
bool SignalAndAwaitHandled(int number) {
  const unsigned before = platform::CloseSignalsHandled(number);
  if (::kill(::getpid(), number) != 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (platform::CloseSignalsHandled(number) == before) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool Refused() { return platform::CloseRefused(); }

// A window that says `refusal` keeps it from closing; whether it closes is `refuseClose`.
class Refusing : public Sink {
 public:
  std::string refusal;
  std::string CloseRefusal() const override { return refusal; }
  void Refuse(const std::string& why) {
    refusal = why;
    refuseClose = !why.empty();
  }
};

// Standard error that holds `line` and no other refusal.
testing::Matcher<const std::string&> SaysOnlyOnce(const std::string& line) {
  return testing::Truly([line](const std::string& said) {
    const size_t at = said.find(line);
    return at != std::string::npos && said.find("not closing") == said.rfind("not closing");
  });
}

std::string RefusalLine(const std::string& cause) {
  return std::string(program_invocation_short_name) + ": not closing: " + cause +
         "; a signal while that lasts ends the program at once\n";
}

TEST(CloseSignals, ASignalClosesTheRunningWindowAsTheDesktopsCloseDoes) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    Sink window;
    EXPECT_EQ(RunWithCloseSignals(window, [&] { EXPECT_TRUE(SignalUntil(number, [&] { return window.HasEnded(); })); }),
              fw::IDCANCEL)
        << number;
    EXPECT_EQ(window.events, (std::vector<std::string>{"OnClose", "command 2/0", "OnCancel"})) << number;
    EXPECT_EQ(platform::GetCloseSignalAction(), platform::CloseSignalAction::kEndProgram) << "as before the loop";
  }
}

// A refused close says why in one line, and the refusal lasts exactly while its cause does: the
// end of the cause (a toolkit dialog closed, the window's own cause gone, a dialog of ours ended)
// ends it, and once the window is idle a signal closes it.
TEST(CloseSignals, ARefusalSaysWhyAndLastsWhileItsCauseDoes) {
  Refusing window;
  // Runs `inside` while the cause stands, then ends the cause.
  const struct {
    const char* cause;
    std::function<void(const std::function<void()>&)> whileStanding;
  } causes[] = {
      {"a dialog is open over the window",
       [&](const std::function<void()>& inside) {
         QWidget dialog;
         dialog.setWindowModality(Qt::ApplicationModal);
         dialog.show();
         inside();
       }},
      {"the window is on it",
       [&](const std::function<void()>& inside) {
         window.Refuse("the window is on it");
         inside();
         window.Refuse("");
       }},
      {"a dialog is open over the window",
       [&](const std::function<void()>& inside) {
         fw::ModalScript script;
         script.Do([&](fw::Dialog& d) {
           inside();
           d.EndDialog(fw::IDOK);
         });
         fwtest::RecordingDialog over;
         over.DoModal(&window);
       }},
  };
  RunWithCloseSignals(window, [&] {
    for (const auto& c : causes) {
      SCOPED_TRACE(c.cause);
      c.whileStanding([&] {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(SignalAndAwaitAnswer(SIGTERM));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), RefusalLine(c.cause));
        EXPECT_TRUE(Refused());
        EXPECT_FALSE(window.HasEnded());
      });
      EXPECT_TRUE(PumpUntil([] { return !Refused(); })) << "the cause has gone";
      // Past the half second in which a signal would still belong to the refused request.
      std::this_thread::sleep_for(platform::CloseRequestDesk::kOneRequestWithin + std::chrono::milliseconds(10));
    }
    window.events.clear();
    EXPECT_TRUE(SignalUntil(SIGTERM, [&] { return window.HasEnded(); }));
    EXPECT_EQ(window.events, (std::vector<std::string>{"OnClose", "command 2/0", "OnCancel"}));
  });
}

// The signal thread's clock for its scope: held still, or moved on by `step` at each signal it
// times, so that signals are that far apart however late a loaded machine runs either thread.
class SignalTime {
 public:
  explicit SignalTime(std::chrono::milliseconds step = {}) {
    step_ = step.count();
    timed_ = 0;
    platform::SetCloseSignalTime(&Now);
  }
  ~SignalTime() { platform::SetCloseSignalTime(nullptr); }
  SignalTime(const SignalTime&) = delete;
  SignalTime& operator=(const SignalTime&) = delete;

 private:
  static platform::CloseRequestDesk::Time Now() {
    return platform::CloseRequestDesk::Time{} + std::chrono::milliseconds(timed_++ * step_);
  }
  static inline std::atomic<long long> step_{0};
  static inline std::atomic<long long> timed_{0};
};

// Sends `first`, then `second` `gapMs` after it by the signal thread's clock and about as much
// later, from another thread while the window's thread answers.
void SendPairWhileAnswering(int first, int second, int gapMs) {
  const SignalTime apart{std::chrono::milliseconds(gapMs)};
  std::thread sender([=] {
    const auto sent = std::chrono::steady_clock::now();
    SignalAndAwaitHandled(first);
    std::this_thread::sleep_until(sent + std::chrono::milliseconds(gapMs));
    SignalAndAwaitHandled(second);
  });
  PumpUntil([] { return false; }, std::chrono::milliseconds(gapMs + 300));
  sender.join();
}

// Only a signal that comes later than half a second after a refused request, while the refusal
// stands, ends the program, at once and as killed by it, whether the window's thread answers or
// is in the middle of an exchange. Signals that come with the request are that request, also when
// they come while the window handles the close it then refuses; and a refusal without a stated
// cause is a refusal, not an end, which stands no longer than nothing says it does: the next
// signal asks the window again.
TEST(CloseSignals, OnlyALaterSignalWhileTheRefusalStandsEndsTheProgram) {
  const testutil::ChildrenAsTheProgramStarts children;
  const auto runsOn = testing::ExitedWithCode(0);
  const auto killed = testing::KilledBySignal(SIGINT);
  const struct {
    const char* when;
    std::string refusal;
    std::function<void(Refusing&)> send;
    std::function<bool(int)> ends;
    std::string says;
  } cases[] = {
      {"later, answering", "the window is on it",
       [](Refusing&) {
         SignalAndAwaitAnswer(SIGTERM);
         std::this_thread::sleep_for(std::chrono::seconds(1));
         ::kill(::getpid(), SIGINT);
         PumpUntil([] { return false; });
       },
       killed, RefusalLine("the window is on it")},
      {"later, in an exchange", "the window is on it",
       [](Refusing&) {
         SignalAndAwaitAnswer(SIGTERM);
         std::this_thread::sleep_for(std::chrono::seconds(1));
         ::kill(::getpid(), SIGINT);
         std::this_thread::sleep_for(std::chrono::seconds(10));
       },
       killed, RefusalLine("the window is on it")},
      {"while the window handles the close", "the window is on it",
       [](Refusing& window) {
         const SignalTime within;
         window.whileClosing = [] { SignalAndAwaitHandled(SIGINT); };
         SignalAndAwaitAnswer(SIGTERM);
         window.whileClosing = nullptr;
       },
       runsOn, RefusalLine("the window is on it")},
      {"a logout's pair 400 ms apart", "the window is on it", [](Refusing&) { SendPairWhileAnswering(SIGTERM, SIGHUP, 400); },
       runsOn, RefusalLine("the window is on it")},
      {"a first refusal without a stated cause", "", [](Refusing&) { SignalAndAwaitAnswer(SIGTERM); }, runsOn,
       RefusalLine("the window refused to close")},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          Refusing window;
          window.Refuse(c.refusal);
          window.refuseClose = true;
          RunWithCloseSignals(window, [&] {
            c.send(window);
            // What runs on still answers, refused while its stated cause stands: its own close ends it.
            PumpUntil([] { return false; }, std::chrono::seconds(1));
            std::_Exit(!window.HasEnded() && Refused() == !c.refusal.empty() ? 0 : 3);
          });
          std::_Exit(2);
        },
        c.ends, SaysOnlyOnce(c.says))
        << c.when;
  }
}

// A window whose loop ends while its refusal's cause still stands (its own code closed it) is on
// its way out: one signal in a long shutdown after it lets the program end in order.
TEST(CloseSignals, OneSignalInTheShutdownAfterARefusalLetsTheProgramEndInOrder) {
  const testutil::ChildrenAsTheProgramStarts children;
  EXPECT_EXIT(
      {
        platform::SetCloseSignalAction(platform::CloseSignalAction::kAskTheWindow);
        Refusing window;
        window.Refuse("the window is on it");
        RunWithCloseSignals(window, [&] {
          if (!SignalAndAwaitAnswer(SIGTERM) || !Refused()) std::_Exit(3);
          std::this_thread::sleep_for(platform::CloseRequestDesk::kOneRequestWithin);
          window.EndDialog(fw::IDOK);
        });
        SignalAndAwaitHandled(SIGTERM);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// A signal while the window closes is part of that close: it neither ends the program nor closes
// the window twice.
TEST(CloseSignals, ASignalWhileTheWindowClosesIsPartOfThatClose) {
  const SignalTime within;
  Sink window;
  window.whileClosing = [] { EXPECT_TRUE(SignalAndAwaitHandled(SIGHUP)); };
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunWithCloseSignals(window, [&] { EXPECT_TRUE(SignalUntil(SIGTERM, [&] { return window.HasEnded(); })); }),
            fw::IDCANCEL);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(window.events, (std::vector<std::string>{"OnClose", "command 2/0", "OnCancel"}));
}

// How long the window's thread is held where it does not come back to a request: far longer than
// the second signal needs to end the program, so that nothing but that can end it in time.
constexpr auto kHeld = std::chrono::seconds(60);
constexpr const char kSecondAt[] = "second signal at ";

long long SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// SIGTERM, then SIGINT a second after the signal thread handled the first, saying on standard error
// when the second went.
void SendTwoSignals() {
  if (!SignalAndAwaitHandled(SIGTERM)) return;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::fprintf(stderr, "%s%lld\n", kSecondAt, SteadyNs());
  std::fflush(stderr);
  ::kill(::getpid(), SIGINT);
}

// Holds the calling thread while another sends the two signals.
void HoldWhileSignalled() {
  std::thread sender(SendTwoSignals);
  std::this_thread::sleep_for(kHeld);
  sender.join();
}

// A window's thread that does not come back to take a request (stuck before its loop, inside the
// close, inside a long step, or in a shutdown that hangs after its loop) does not make the program
// deaf: a signal more than half a second after the request ends it at once, as killed by it.
TEST(CloseSignals, ASecondSignalEndsAProgramWhoseWindowDoesNotAnswer) {
  const testutil::ChildrenAsTheProgramStarts children;
  const struct {
    const char* held;
    std::function<void()> run;
  } cases[] = {
      {"before its loop", [] { HoldWhileSignalled(); }},
      {"inside the close",
       [] {
         Sink window;
         window.whileClosing = [] { std::this_thread::sleep_for(kHeld); };
         RunWithCloseSignals(window, [] {
           std::thread sender(SendTwoSignals);
           PumpUntil([] { return false; }, kHeld);
           sender.join();
         });
       }},
      {"inside a timer",
       [] {
         Sink window;
         window.onTick = [] { HoldWhileSignalled(); };
         RunWithCloseSignals(window, [&] {
           window.SetOneShot(1);
           PumpUntil([] { return false; }, kHeld);
         });
       }},
      {"after its loop",
       [] {
         Sink window;
         RunWithCloseSignals(window, [&] { window.EndDialog(fw::IDOK); });
         HoldWhileSignalled();
       }},
  };
  // Looked at after all cases: a child runs the cases before its own as far as their checks.
  std::vector<std::pair<std::string, double>> ended;
  for (const auto& c : cases) {
    const auto keepWhen = testing::Truly([&](const std::string& said) {
      const size_t at = said.find(kSecondAt);
      if (at == std::string::npos) return false;
      const long long sent = std::stoll(said.substr(at + sizeof kSecondAt - 1));
      ended.emplace_back(c.held, static_cast<double>(SteadyNs() - sent) / 1e9);
      return true;
    });
    EXPECT_EXIT(
        {
          // As the program's main has it from its start.
          platform::SetCloseSignalAction(platform::CloseSignalAction::kAskTheWindow);
          c.run();
          std::_Exit(2);
        },
        testing::KilledBySignal(SIGINT), keepWhen)
        << c.held;
  }
  for (const auto& [held, seconds] : ended) {
    std::printf("held %s: ended %.3f s after the second signal\n", held.c_str(), seconds);
    EXPECT_LT(seconds, 10.0) << held;
  }
}

// A logout sends SIGTERM and SIGHUP together: one close, in order, whatever the shutdown after it
// takes.
TEST(CloseSignals, TwoSignalsAtOnceCloseAnIdleWindowInOrder) {
  const testutil::ChildrenAsTheProgramStarts children;
  EXPECT_EXIT(
      {
        platform::SetCloseSignalAction(platform::CloseSignalAction::kAskTheWindow);
        const SignalTime together;
        Sink window;
        const int result = RunWithCloseSignals(window, [&] {
          ::kill(::getpid(), SIGTERM);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          SignalAndAwaitHandled(SIGHUP);
          PumpUntil([&] { return window.HasEnded(); });
        });
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const bool once = (window.events == std::vector<std::string>{"OnClose", "command 2/0", "OnCancel"});
        std::_Exit(result == fw::IDCANCEL && once ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
