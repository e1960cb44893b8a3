// The program's window under close signals, run as the program runs it: a signal refused while a
// dialog is open over it, then a close once the window is idle again; an exit from inside it.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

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
  EXPECT_EQ(said, program + ": not closing: a dialog is open over the window; a second signal now ends the program at once\n");
  EXPECT_TRUE(window.HasEnded());
  EXPECT_EQ(window.m_nLanguage, kGerman);
  EXPECT_NE(SettingsFile().value_or("").find("keyManagerLanguage=German\r\n"), std::string::npos);
  EXPECT_EQ(platform::GetCloseSignalAction(), platform::CloseSignalAction::kEndProgram) << "as before the run";
}

// The toolkit ends the program with exit(1) when its display connection breaks, from inside the
// running window: the static destructors then run with the window and all its pages alive, the
// signal thread still waiting, and the program ends with that status.
TEST_F(MainWindowTest, AnExitFromInsideTheRunningWindowEndsWithItsStatus) {
  const testutil::ChildrenAsTheProgramStarts children;
  EXPECT_EXIT(
      {
        platform::SetCloseSignalAction(platform::CloseSignalAction::kAskTheWindow);
        app::CUpdaterDlg window;
        fw::ModalScript script;
        script.Do([&](fw::Dialog&) {
          window.CreateLaterPages();
          window.FireTimer(app::TIMER_STARTUP);
          std::exit(1);
        });
        int argc = 0;
        fw::Application application(argc, nullptr);
        application.Run(window);
        std::_Exit(2);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace testing_app
