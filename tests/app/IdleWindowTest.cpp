// An idle window arms no timer, on any page: what polls runs only while what it polls can change,
// so a window nobody touches never wakes the processor; and its loop, left to itself, sleeps.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/MainWindowFixture.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "platform/ProcessSignals.h"

namespace {

class IdleWindowTest : public testing_app::MainWindowTest {};

// The timers armed in `window` and its descendants, as "class:id" words; empty when none is.
std::string ArmedIn(const fw::Window& window) {
  std::string armed;
  for (unsigned id : window.ArmedTimers()) armed += std::string(typeid(window).name()) + ":" + std::to_string(id) + " ";
  for (const fw::Window* child : window.GetChildren()) armed += ArmedIn(*child);
  return armed;
}

// Ticks once every timer armed in `window` and its descendants.
void TickArmedTimers(fw::Window& window) {
  for (unsigned id : window.ArmedTimers()) window.FireTimer(id);
  const std::vector<fw::Window*> children = window.GetChildren();
  for (fw::Window* child : children) TickArmedTimers(*child);
}

TEST_F(IdleWindowTest, NoTimerIsArmedOnceTheWindowSettlesOnAnyPage) {
  app::CUpdaterDlg& w = StartWithEveryPage();
  struct Case {
    int page;
    int product;  // the recognised target
    void (*go)(app::CUpdaterDlg&);
  };
  const Case cases[] = {
      {1, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToSelectionPage(); }},
      {2, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToRecognitionPage(true, nullptr, 0); }},
      {3, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToFirmwareUpdatePage(true); }},
      {4, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToFirmwareRestorePage(true); }},
      {5, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToDeviceSettingPage(true); }},
      {6, 0x5610, [](app::CUpdaterDlg& m) { m.GoToDeviceSettingSecondPage(true); }},
      {7, 0x4111, [](app::CUpdaterDlg& m) { m.GoToSpeedDialPage(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Recognise(w, c.product);
    w.m_deviceSettings.m_nProductId = c.product;
    c.go(w);
    ASSERT_EQ(ShownPage(w), c.page);
    // What the page starts (a fetch after a moment, the idle making of pages) ends once its timers
    // have ticked; a timer that polls stays armed however often it ticks.
    for (int round = 0; round < 5 && !ArmedIn(w).empty(); ++round) {
      TickArmedTimers(w);
      fw::Application::ProcessPendingMessages();
      ASSERT_TRUE(testing_app::AwaitServer(*w.PageWindow(c.page)));
    }
    EXPECT_EQ(ArmedIn(w), "");
  }
}

// How often the window thread's event loop, run as a dialog's is for `length`, went round: each
// turn ends in a wait for events.
int LoopTurnsFor(std::chrono::milliseconds length) {
  int turns = 0;
  const QMetaObject::Connection counter =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&turns] { ++turns; });
  QEventLoop loop;
  QTimer::singleShot(length, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::DialogExec);
  QObject::disconnect(counter);
  return turns;
}

// The loop of the program's window, with close signals asked of it, left alone on page 1 and again
// while a close refused for a job stands: it goes round for what wakes it, a few times, not for
// what it does itself before each wait (that would be tens of thousands of turns a second, a
// core kept busy however loaded the machine is).
TEST_F(IdleWindowTest, ItsLoopSleepsWhileIdleAndWhileARefusalStands) {
  constexpr auto kAWhile = std::chrono::milliseconds(1500);
  constexpr int kFewTurns = 100;
  app::CUpdaterDlg window;
  fw::ModalScript script;
  script.Do([&](fw::Dialog&) {
    window.FireTimer(app::TIMER_STARTUP);
    window.m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK);
    ASSERT_TRUE(testing_app::AwaitServer(window.m_dlgDeviceSelection));
    EXPECT_LT(LoopTurnsFor(kAWhile), kFewTurns) << "idle";
    {
      pages::BusyHold job = window.HoldBusy(pages::BusyWith::kHeadset);
      testing::internal::CaptureStderr();
      ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
      EXPECT_TRUE(testing_app::PumpUntil(platform::CloseRefused));
      testing::internal::GetCapturedStderr();
      EXPECT_LT(LoopTurnsFor(kAWhile), kFewTurns) << "refused";
      EXPECT_TRUE(platform::CloseRefused());
    }
    EXPECT_TRUE(testing_app::PumpUntil([] { return !platform::CloseRefused(); }));
    window.SendMessage(fw::WM_CLOSE, 0, 0);
  });
  int argc = 0;
  fw::Application application(argc, nullptr);
  application.Run(window);
  EXPECT_TRUE(window.HasEnded());
}

}  // namespace
