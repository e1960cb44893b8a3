// The program's window under close signals, run as the program runs it: a signal refused while a
// dialog is open over it, then a close once the window is idle again; an exit from inside it.
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChildrenAsTheProgramStarts.h"
#include "app/DialogLanguageManager.h"
#include "app/MainWindowFixture.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "platform/ProcessSignals.h"

namespace testing_app {
namespace {

constexpr int kGerman = 2;

bool Refused() { return platform::CloseRefused(); }

// Sends `numbers` to the process from another thread, the first a moment after the call and the
// others `gapMs` apart. The window's thread meanwhile is held `heldMs` (a save on a slow disk, a
// page being made), or, with 0, answers until they are sent.
void SignalWhileHeld(std::vector<int> numbers, int gapMs, int heldMs) {
  std::atomic<bool> sent{false};
  std::thread sender([&] {
    for (size_t i = 0; i < numbers.size(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 50 : gapMs));
      ::kill(::getpid(), numbers[i]);
    }
    sent = true;
  });
  if (heldMs > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
  } else {
    PumpUntil([&] { return sent.load(); });
  }
  sender.join();
}

// In a child process: ends it with `status` unless `holds`.
void Require(bool holds, int status) {
  if (!holds) std::_Exit(status);
}

// How many refusals standard error holds.
int Refusals(const std::string& said) {
  int count = 0;
  for (size_t at = said.find("not closing: "); at != std::string::npos; at = said.find("not closing: ", at + 1)) ++count;
  return count;
}

// Ctrl+C with the language dialog open is refused and says so; German is chosen and the dialog
// closed; the next signal closes the window and the settings file keeps German.
TEST_F(MainWindowTest, ASignalRefusedUnderADialogClosesTheWindowOnceTheDialogIsGone) {
  const std::string program = program_invocation_short_name;
  app::CUpdaterDlg window;
  std::string said;
  fw::ModalScript script;
  script
      .Do([&](fw::Dialog&) {
        window.FireTimer(app::TIMER_STARTUP);
        window.m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK);
        ASSERT_TRUE(AwaitServer(window.m_dlgDeviceSelection));
        ASSERT_TRUE(fw::Click(window.m_staticLanguageFlag));
        // Later than the half second in which it would be part of the refused request.
        std::this_thread::sleep_for(platform::CloseRequestDesk::kOneRequestWithin);
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        EXPECT_TRUE(PumpUntil([&] { return window.HasEnded(); }));
      })
      .Do([&](fw::Dialog& languages) {
        testing::internal::CaptureStderr();
        ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
        EXPECT_TRUE(PumpUntil(Refused));
        said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(window.HasEnded());
        ASSERT_TRUE(fw::Click(*languages.GetDlgItem(app::CDialogLanguageManager::RowOf(kGerman).label)));
        ASSERT_TRUE(fw::Click(*languages.GetDlgItem(fw::IDOK)));
      });
  int argc = 0;
  fw::Application application(argc, nullptr);
  application.Run(window);
  EXPECT_EQ(said, program + ": not closing: a dialog is open over the window; a signal while that lasts ends the program at once\n");
  EXPECT_TRUE(window.HasEnded());
  EXPECT_EQ(window.m_nLanguage, kGerman);
  EXPECT_NE(SettingsFile().value_or("").find("keyManagerLanguage=German\r\n"), std::string::npos);
  EXPECT_EQ(platform::GetCloseSignalAction(), platform::CloseSignalAction::kEndProgram) << "as before the run";
}

// Runs `window` as the program's main does, for a child process: close signals ask it from the
// start, and `inside` runs in its loop.
void RunAsTheProgram(app::CUpdaterDlg& window, const std::function<void(fw::ModalScript&)>& inside) {
  platform::SetCloseSignalAction(platform::CloseSignalAction::kAskTheWindow);
  fw::ModalScript script;
  script.Do([&](fw::Dialog&) { inside(script); });
  int argc = 0;
  fw::Application application(argc, nullptr);
  application.Run(window);
}

// A window's duty and its cause of refusal: a job that holds the window busy, or the language
// dialog open over it. Runs `inside` while it stands, then ends it.
using Cause = std::function<void(app::CUpdaterDlg&, fw::ModalScript&, const std::function<void()>& inside)>;
const Cause kBusyJob = [](app::CUpdaterDlg& window, fw::ModalScript&, const std::function<void()>& inside) {
  pages::BusyHold job = window.HoldBusy();
  inside();
};
const Cause kLanguageDialog = [](app::CUpdaterDlg& window, fw::ModalScript& script, const std::function<void()>& inside) {
  script.Do([&](fw::Dialog& languages) {
    inside();
    Require(fw::Click(*languages.GetDlgItem(fw::IDOK)), 4);
  });
  Require(fw::Click(window.m_staticLanguageFlag), 4);
};

// A signal the window refuses while `cause` stands; the program runs on meanwhile.
void RefusedWhile(const Cause& cause, app::CUpdaterDlg& window, fw::ModalScript& script,
                  const std::vector<int>& numbers, int gapMs) {
  cause(window, script, [&] {
    SignalWhileHeld(numbers, gapMs, 0);
    Require(PumpUntil(Refused), 5);
    PumpUntil([] { return false; }, std::chrono::seconds(1));
  });
  Require(!Refused(), 6);
}

class CloseSignalTest : public MainWindowTest {
 protected:
  // The program's window under close signals in a child process, run as the program runs it:
  // `send` runs in its loop once page 1 shows. Expects the window then to close in order with
  // its settings saved, and `refusals` refusals said on standard error.
  void ExpectClosedInOrder(const std::string& what, const std::function<void(app::CUpdaterDlg&, fw::ModalScript&)>& send,
                           int refusals) {
    const testutil::ChildrenAsTheProgramStarts children;
    EXPECT_EXIT(
        {
          app::CUpdaterDlg window;
          RunAsTheProgram(window, [&](fw::ModalScript& script) {
            window.FireTimer(app::TIMER_STARTUP);
            window.m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK);
            Require(AwaitServer(window.m_dlgDeviceSelection), 7);
            send(window, script);
            PumpUntil([&] { return window.HasEnded(); });
          });
          const bool saved = SettingsFile().has_value();
          std::system(("rm -rf '" + folder_ + "'").c_str());
          std::_Exit(window.HasEnded() && saved ? 0 : 3);
        },
        testing::ExitedWithCode(0), testing::Truly([=](const std::string& said) { return Refusals(said) == refusals; }))
        << what;
  }
};

// A refusal lasts exactly while its cause does: after one whose cause has gone and a while idle,
// a window held on its thread for longer than half a second closes on one signal and on a
// logout's pair, and the same cause again is refused with its line while the program runs on.
TEST_F(CloseSignalTest, ARefusalEndsWithItsCause) {
  for (const Cause& cause : {kBusyJob, kLanguageDialog}) {
    const auto refusedLongAgo = [&cause](app::CUpdaterDlg& window, fw::ModalScript& script) {
      RefusedWhile(cause, window, script, {SIGTERM}, 0);
      PumpUntil([] { return false; }, std::chrono::seconds(2));
    };
    ExpectClosedInOrder("one signal, the window held 0.6 s",
                        [&](app::CUpdaterDlg& window, fw::ModalScript& script) {
                          refusedLongAgo(window, script);
                          SignalWhileHeld({SIGTERM}, 0, 600);
                        },
                        1);
    ExpectClosedInOrder("a logout's pair 50 ms apart, the window held 0.6 s",
                        [&](app::CUpdaterDlg& window, fw::ModalScript& script) {
                          refusedLongAgo(window, script);
                          SignalWhileHeld({SIGTERM, SIGHUP}, 50, 600);
                        },
                        1);
    ExpectClosedInOrder("the same cause again",
                        [&](app::CUpdaterDlg& window, fw::ModalScript& script) {
                          refusedLongAgo(window, script);
                          RefusedWhile(cause, window, script, {SIGTERM}, 0);
                          ::kill(::getpid(), SIGTERM);
                        },
                        2);
  }
}

// Signals that come together are one request, whatever the window answers: a logout's SIGTERM and
// SIGHUP 1 ms or 400 ms apart while a dialog is open or a job holds the window busy are refused
// in one line, the program runs on, and once idle a signal closes it with the settings saved.
TEST_F(CloseSignalTest, SignalsThatComeTogetherAreAnsweredAsOne) {
  for (const Cause& cause : {kBusyJob, kLanguageDialog}) {
    for (const int gapMs : {1, 400}) {
      ExpectClosedInOrder("a pair " + std::to_string(gapMs) + " ms apart",
                          [&](app::CUpdaterDlg& window, fw::ModalScript& script) {
                            RefusedWhile(cause, window, script, {SIGTERM, SIGHUP}, gapMs);
                            ::kill(::getpid(), SIGTERM);
                          },
                          1);
    }
  }
}

// The toolkit ends the program with exit(1) when its display connection breaks, from inside the
// running window: the static destructors then run with the window and all its pages alive, the
// signal thread still waiting, and the program ends with that status.
TEST_F(MainWindowTest, AnExitFromInsideTheRunningWindowEndsWithItsStatus) {
  const testutil::ChildrenAsTheProgramStarts children;
  EXPECT_EXIT(
      {
        app::CUpdaterDlg window;
        RunAsTheProgram(window, [&](fw::ModalScript&) {
          window.CreateLaterPages();
          window.FireTimer(app::TIMER_STARTUP);
          std::exit(1);
        });
        std::_Exit(2);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace testing_app
