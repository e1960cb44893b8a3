/*
 * Checks how messages and timers reach a window's handlers. A posted message waits until the test
 * pumps the event loop, a sent one runs the handler before the call returns, and a timer ticks
 * from the loop or when a test fires it by hand. The handlers append what they get to plain
 * vectors, which the tests compare after pumping. A test that expects nothing to arrive still
 * pumps for a few milliseconds, since a late delivery would otherwise go unseen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PumpUntil.h"
#include "TestDialogs.h"
#include "framework/Application.h"

namespace {

using testutil::PumpUntil;

constexpr unsigned WM_TEST = fw::WM_USER + 7;

// The vectors have no lock, so they rely on the handlers running on the thread that reads them;
// the recorded thread ids let a test confirm that.
class MessageSink : public fwtest::RecordingDialog {
 public:
  std::vector<std::pair<uintptr_t, intptr_t>> received;
  std::vector<std::thread::id> threads;
  std::vector<unsigned> ticks;

  intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_TEST) {
      received.emplace_back(wParam, lParam);
      threads.push_back(std::this_thread::get_id());
      // A result that SendMessage hands back, so a test can tell that this branch answered.
      return 1;
    }
    // Other messages must go on to the dialog, or a posted WM_COMMAND would never become a command
    // event.
    return Dialog::OnMessage(msg, wParam, lParam);
  }
  void OnTimer(unsigned id) override { ticks.push_back(id); }
};

TEST(Messaging, PostedFromWorkersArriveOnTheUiThreadInOrder) {
  MessageSink sink;
  ASSERT_TRUE(sink.Create(nullptr));
  constexpr int kPerThread = 200;
  std::thread first([&] {
    for (int i = 0; i < kPerThread; ++i) sink.PostMessage(WM_TEST, 1, i);
  });
  std::thread second([&] {
    for (int i = 0; i < kPerThread; ++i) sink.PostMessage(WM_TEST, 2, i);
  });
  first.join();
  second.join();
  // Both workers have finished and nothing has pumped yet, so an entry here could only come from a
  // handler called inside PostMessage.
  EXPECT_TRUE(sink.received.empty()) << "posting must not call the handler on the worker";
  PumpUntil([&] { return sink.received.size() == 2 * kPerThread; });
  ASSERT_EQ(sink.received.size(), 2u * kPerThread);

  // Indexed by wParam, 1 or 2, so slot 0 stays unused. The workers may interleave freely; only the
  // order within each counts. If index 2 followed 0 from worker 1, next[1] would be 1 and the
  // check would fail.
  intptr_t next[3] = {0, 0, 0};
  for (const auto& [source, index] : sink.received) {
    EXPECT_EQ(index, next[source]) << "messages of one thread out of order";
    next[source] = index + 1;
  }
  for (std::thread::id id : sink.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Messaging, MessagesForADestroyedWindowAreDropped) {
  auto sink = std::make_unique<MessageSink>();
  ASSERT_TRUE(sink->Create(nullptr));
  sink->PostMessage(WM_TEST, 1, 1);
  sink->PostMessage(fw::WM_COMMAND, fw::MakeCommand(fw::IDOK, 0));
  sink.reset();
  fw::Application::ProcessMessagesFor(20);  // under the sanitizers a late delivery would be caught

  MessageSink other;
  ASSERT_TRUE(other.Create(nullptr));
  other.PostMessage(WM_TEST, 3, 3);
  // Here the object outlives its window, so its vector can still be read, unlike that of the sink
  // deleted above.
  other.DestroyWindow();
  fw::Application::ProcessMessagesFor(20);
  EXPECT_TRUE(other.received.empty());
  EXPECT_FALSE(other.PostMessage(WM_TEST, 4, 4));
}

TEST(Messaging, PostedCommandReachesOnCommandAndSendIsDirect) {
  MessageSink sink;
  sink.endOnOk = false;
  ASSERT_TRUE(sink.Create(nullptr));
  EXPECT_EQ(sink.SendMessage(WM_TEST, 9, -9), 1);
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(sink.received[0], (std::pair<uintptr_t, intptr_t>{9, -9}));

  sink.PostMessage(fw::WM_COMMAND, fw::MakeCommand(fw::IDOK, 0));
  EXPECT_TRUE(sink.events.empty());
  PumpUntil([&] { return !sink.events.empty(); });
  EXPECT_EQ(sink.events, (std::vector<std::string>{"command 1/0", "OnOK"}));
}

TEST(Timers, ArmedTimerIsVisibleFiresAndStopsWhenKilled) {
  MessageSink sink;
  ASSERT_TRUE(sink.Create(nullptr));
  EXPECT_FALSE(sink.IsTimerArmed(1));
  EXPECT_FALSE(sink.FireTimer(1));

  sink.SetTimer(1, 100);
  sink.SetTimer(201, 10);
  EXPECT_TRUE(sink.IsTimerArmed(1));
  EXPECT_EQ(sink.TimerInterval(1), 100u);
  EXPECT_EQ(sink.ArmedTimers(), (std::vector<unsigned>{1, 201}));

  // Ticks at once: this test never pumps, so each recorded tick comes from FireTimer.
  EXPECT_TRUE(sink.FireTimer(201));
  EXPECT_EQ(sink.ticks, (std::vector<unsigned>{201}));

  sink.SetTimer(201, 50);  // re-arming replaces the period
  EXPECT_EQ(sink.TimerInterval(201), 50u);
  EXPECT_TRUE(sink.KillTimer(201));
  EXPECT_FALSE(sink.KillTimer(201));
  EXPECT_FALSE(sink.IsTimerArmed(201));
  EXPECT_FALSE(sink.FireTimer(201));
  EXPECT_EQ(sink.ticks.size(), 1u);
}

// A one-shot step as pages write it: the first tick kills the timer.
class OneShot : public MessageSink {
 public:
  void OnTimer(unsigned id) override {
    KillTimer(id);
    MessageSink::OnTimer(id);
  }
};

TEST(Timers, RealTimerTicksAndAOneShotTicksOnce) {
  OneShot window;
  ASSERT_TRUE(window.Create(nullptr));
  window.SetTimer(5, 5);
  PumpUntil([&] { return !window.ticks.empty(); });
  // Eight periods of 5 ms, room for more ticks if the timer were still armed.
  fw::Application::ProcessMessagesFor(40);
  EXPECT_EQ(window.ticks, (std::vector<unsigned>{5}));
  EXPECT_FALSE(window.IsTimerArmed(5));
}

TEST(Timers, UnderManualTimersATimerTicksOnlyWhenFiredOrArmedWhileRealTimersAreBack) {
  MessageSink window;
  ASSERT_TRUE(window.Create(nullptr));
  fw::ScopedManualTimers manual;
  window.SetTimer(1, 1);
  window.SetOneShot(2);
  PumpUntil([&] { return !window.ticks.empty(); });
  fw::Application::ProcessMessagesFor(20);
  EXPECT_EQ(window.ticks, (std::vector<unsigned>{2}));
  EXPECT_TRUE(window.IsTimerArmed(1));
  EXPECT_EQ(window.TimerInterval(1), 1u);
  EXPECT_TRUE(window.FireTimer(1));
  EXPECT_EQ(window.ticks, (std::vector<unsigned>{2, 1}));

  {
    fw::ScopedRealTimers real;
    // A timer keeps the mode it was armed in: this one goes on ticking after the scope ends, while
    // timer 4, armed later, does not.
    window.SetTimer(3, 1);
  }
  window.SetTimer(4, 1);
  EXPECT_TRUE(PumpUntil([&] { return window.ticks.back() == 3; }));
  window.KillTimer(3);
  fw::Application::ProcessMessagesFor(20);
  EXPECT_EQ(std::count(window.ticks.begin(), window.ticks.end(), 4u), 0) << "armed once the manual timers were back";
}

}  // namespace
