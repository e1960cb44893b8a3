// The program's window under close signals, run as the program runs it: a signal refused while a
// dialog is open over it, then a close once the window is idle again; an exit from inside it.
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildrenAsTheProgramStarts.h"
#include "Eventually.h"
#include "app/DialogLanguageManager.h"
#include "app/MainWindowFixture.h"
#include "controls/DialogMessageBox.h"
#include "firmware/restore/DialogFirmwareRestore.h"
#include "firmware/update/DialogFirmwareUpdate.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "localization/PageNumbers.h"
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
        // Later than the half second in which it would be part of the refused request, the window
        // waiting for events meanwhile as its loop does.
        PumpUntil([] { return false; }, platform::CloseRequestDesk::kOneRequestWithin);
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

// What answers the window's dialogs in a child process.
struct Answers {
  fw::ModalScript& dialogs;
  fw::FileDialogScript& files;
};

// Page 1's check for a newer program run to its end (nothing newer unless the server was told to
// offer it): the window idle. Nothing once it has run.
void CheckedForANewerProgram(app::CUpdaterDlg& window) {
  window.m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK);
  Require(AwaitServer(window.m_dlgDeviceSelection), 7);
}

// A cause of refusal and one way it ends: `run` brings it about on the idle window, runs `inside`
// while it stands, then ends it that way.
struct Ending {
  std::string what;
  std::function<void(app::CUpdaterDlg&, Answers&, const std::function<void()>& inside)> run;
};

// A job with the headset holding the window busy, ended by giving its hold back.
const Ending kJobEnds{"a job with the headset, ended",
                      [](app::CUpdaterDlg& window, Answers&, const std::function<void()>& inside) {
                        CheckedForANewerProgram(window);
                        pages::BusyHold job = window.HoldBusy(pages::BusyWith::kHeadset);
                        inside();
                      }};

// The language dialog, a dialog of ours, ended by `close`.
Ending LanguageDialog(const std::string& how, const std::function<bool(fw::Dialog&)>& close) {
  return {"the language dialog, " + how, [=](app::CUpdaterDlg& window, Answers& answers, const std::function<void()>& inside) {
            CheckedForANewerProgram(window);
            answers.dialogs.Do([&](fw::Dialog& languages) {
              inside();
              Require(close(languages), 4);
            });
            Require(fw::Click(window.m_staticLanguageFlag), 4);
          }};
}

// A signal the window refuses while `ending`'s cause stands, which then ends; the program runs on
// meanwhile, and the refusal is over once the window waits for events again.
void RefusedWhile(const Ending& ending, app::CUpdaterDlg& window, Answers& answers, const std::vector<int>& numbers,
                  int gapMs) {
  ending.run(window, answers, [&] {
    SignalWhileHeld(numbers, gapMs, 0);
    Require(PumpUntil(Refused), 5);
    PumpUntil([] { return false; }, std::chrono::seconds(1));
  });
  Require(PumpUntil([] { return !Refused(); }, std::chrono::seconds(2)), 6);
}

// Runs the window thread's event loop as a dialog's runs until `window` has ended, which it looks at
// only as the loop is about to wait: nothing of the test's wakes the loop.
void RunLoopUntilEnded(const app::CUpdaterDlg& window) {
  QEventLoop loop;
  const QMetaObject::Connection watch =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        if (window.HasEnded()) loop.quit();
      });
  loop.exec(QEventLoop::DialogExec);
  QObject::disconnect(watch);
}

class CloseSignalTest : public MainWindowTest {
 protected:
  static constexpr int kTarget = 0x4D21;  // "VKT_TQG27N"
  static constexpr const char* kImage = "one.img";
  static constexpr const char* kInstaller = "setup110.exe";

  // The program's window under close signals in a child process, run as the program runs it:
  // `send` runs in its loop once page 1 shows. Expects the window then to close in order with its
  // settings saved (or, with `killed`, the program to be ended by SIGTERM), and `refusals`
  // refusals said on standard error.
  void Expect(const std::string& what, const std::function<void(app::CUpdaterDlg&, Answers&)>& send, int refusals,
              bool killed = false) {
    const testutil::ChildrenAsTheProgramStarts children;
    const auto said = testing::Truly([=](const std::string& text) { return Refusals(text) == refusals; });
    const auto run = [&] {
      app::CUpdaterDlg window;
      fw::FileDialogScript files;
      RunAsTheProgram(window, [&](fw::ModalScript& script) {
        Answers answers{script, files};
        window.FireTimer(app::TIMER_STARTUP);
        send(window, answers);
        PumpUntil([&] { return window.HasEnded(); });
      });
      const bool saved = SettingsFile().has_value();
      std::system(("rm -rf '" + folder_ + "'").c_str());
      std::_Exit(window.HasEnded() && saved ? 0 : 3);
    };
    if (killed) {
      EXPECT_EXIT(run(), testing::KilledBySignal(SIGTERM), said) << what;
    } else {
      EXPECT_EXIT(run(), testing::ExitedWithCode(0), said) << what;
    }
  }

  // The server offers a newer program at page 1's check.
  void OfferANewerProgram() {
    server_.Serve(pages::kSoftwareListName, NewerSoftwareList(kInstaller));
    server_.Serve(kInstaller, "INSTALLER");
  }

  // The newer program's offer, a message box opened when the server's list has come, answered by
  // `answer` after `inside`; a save dialog taken is answered with `file` or none.
  Ending NewerProgramPrompt(const std::string& how, int answer, std::optional<std::string> file) {
    return {"the newer program's offer, " + how,
            [=, this](app::CUpdaterDlg& window, Answers& answers, const std::function<void()>& inside) {
              OfferANewerProgram();
              answers.dialogs.Do([&](fw::Dialog& prompt) {
                inside();
                Require(fw::Click(*prompt.GetDlgItem(answer)), 8);
              });
              if (answer == fw::IDOK) answers.files.Do([=] { return file; });
              CheckedForANewerProgram(window);
            }};
  }

  // A save dialog of the toolkit's over the window, answered with `file` or none after `inside`:
  // the program's installer's, once its offer was taken, or page 3's for the firmware image.
  Ending InstallerSaveDialog(const std::string& how, std::optional<std::string> file) {
    return {"the installer's save dialog, " + how,
            [=, this](app::CUpdaterDlg& window, Answers& answers, const std::function<void()>& inside) {
              OfferANewerProgram();
              answers.dialogs.Press(fw::IDOK);
              answers.files.Do([=] {
                inside();
                return file;
              });
              CheckedForANewerProgram(window);
            }};
  }
  Ending FirmwareSaveDialog(const std::string& how, std::optional<std::string> file) {
    return {"page 3's save dialog for the image, " + how,
            [=, this](app::CUpdaterDlg& window, Answers& answers, const std::function<void()>& inside) {
              CheckedForANewerProgram(window);
              server_.Serve(firmware::kFirmwareListName, std::string("VKT_TQG27N: v10.0 : ") + kImage + "\n");
              server_.Serve(kImage, "IMAGE-BYTES");
              Recognise(window, kTarget);
              window.m_deviceSettings.m_nVersionMajor = 10;
              window.GoToPage(wizard::PAGE_FIRMWARE_UPDATE);
              firmware::CDialogFirmwareUpdate& page = window.m_dlgFirmwareUpdate;
              Require(page.FireTimer(firmware::TIMER_FIRMWARE_LIST) && AwaitServer(page), 9);
              answers.files.Do([=] {
                inside();
                return file;
              });
              page.SendMessage(fw::WM_COMMAND, fw::MakeCommand(firmware::IDC_FIRMWARE_DOWNLOAD, fw::BN_CLICKED));
            }};
  }

  // The list of page 4's kinds of settings pages, open, then closed by `close`.
  Ending SettingsPageList(const std::string& how, const std::function<void(app::CUpdaterDlg&)>& close) {
    return {"the list of settings pages, " + how,
            [=, this](app::CUpdaterDlg& window, Answers&, const std::function<void()>& inside) {
              CheckedForANewerProgram(window);
              Recognise(window, kTarget);
              window.GoToPage(wizard::PAGE_FIRMWARE_RESTORE);
              firmware::CDialogFirmwareRestore& page = window.m_dlgFirmwareRestore;
              Require(page.FireTimer(firmware::TIMER_RESTORE_LOOKUP) && AwaitServer(page), 10);
              page.m_nSettingsPageCount = 3;
              page.m_anSettingsPages = {1, 2, 3};
              page.m_nSettingsPageSel = 0;
              window.SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_TAB_SECOND, fw::BN_CLICKED), 0);
              Require(window.m_bPageListOpen, 10);
              inside();
              close(window);
            }};
  }

  // Every cause a refusal can have, each ended in every way it can end.
  std::vector<Ending> EveryEnding() {
    const std::string image = ImageFolder() + "/saved.img";
    const std::string installer = ImageFolder() + "/" + kInstaller;
    return {
        LanguageDialog("OK", [](fw::Dialog& d) { return fw::Click(*d.GetDlgItem(fw::IDOK)); }),
        LanguageDialog("Cancel", [](fw::Dialog& d) { return fw::Click(*d.GetDlgItem(fw::IDCANCEL)); }),
        LanguageDialog("closed by the window manager",
                       [](fw::Dialog& d) {
                         fw::RequestClose(d);
                         return true;
                       }),
        FirmwareSaveDialog("a file chosen: the download waits for its turn", image),
        FirmwareSaveDialog("cancelled", std::nullopt),
        InstallerSaveDialog("a file chosen: the installer's download runs", installer),
        InstallerSaveDialog("cancelled", std::nullopt),
        NewerProgramPrompt("declined", fw::IDCANCEL, std::nullopt),
        NewerProgramPrompt("taken, a file chosen: the installer's download runs", fw::IDOK, installer),
        NewerProgramPrompt("taken, the save dialog cancelled", fw::IDOK, std::nullopt),
        SettingsPageList("a kind chosen",
                         [](app::CUpdaterDlg& w) {
                           w.m_listPages.SetCurSel(2);
                           w.SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_PAGE_LIST, fw::LBN_SELCHANGE), 0);
                         }),
        SettingsPageList("a click elsewhere", [](app::CUpdaterDlg& w) { fw::ClickAt(w, {4, 4}); }),
        SettingsPageList("the restore page reset under it",
                         [](app::CUpdaterDlg& w) { w.m_dlgFirmwareRestore.ResetRestorePage(true); }),
        kJobEnds,
    };
  }
};

// A refusal lasts exactly while its cause does, whatever the cause and however it ends: a second
// after the end, one signal closes the window in order with its settings saved.
TEST_F(CloseSignalTest, ARefusalEndsWithItsCauseHoweverItEnds) {
  for (const Ending& ending : EveryEnding()) {
    Expect(ending.what,
           [&](app::CUpdaterDlg& window, Answers& answers) {
             RefusedWhile(ending, window, answers, {SIGTERM}, 0);
             PumpUntil([] { return false; }, std::chrono::seconds(1));
             ::kill(::getpid(), SIGTERM);
           },
           1);
  }
}
// Standard error a pipe whose reader has gone (a closed log stream, `| head -1`), with SIGPIPE
// ignored as main ignores it: the refusal's line costs only itself, the window runs on, and the
// next signal closes it with its settings saved.
TEST_F(CloseSignalTest, ARefusalSaidToAClosedOutputCostsOnlyTheLine) {
  Expect("standard error a pipe nobody reads",
         [&](app::CUpdaterDlg& window, Answers& answers) {
           int ends[2];
           Require(::pipe(ends) == 0 && ::close(ends[0]) == 0, 11);
           Require(::dup2(ends[1], STDERR_FILENO) == STDERR_FILENO && ::close(ends[1]) == 0, 11);
           platform::IgnoreBrokenPipeSignal();
           RefusedWhile(kJobEnds, window, answers, {SIGTERM}, 0);
           ::kill(::getpid(), SIGTERM);
         },
         0);
}

// A cause that ends in the last thing the window does before it waits, with nothing to wake it
// afterwards until the next signal: the refusal is over all the same, and that signal, a first
// one again, closes the window in order. The cause ends in an event the loop handles, as the
// program's causes do, or just before a wait nested in what the loop handles; a judge that ran
// only when the loop wakes would leave the second refusal standing.
TEST_F(CloseSignalTest, ARefusalEndsBeforeTheWindowWaitsWithNothingToWakeIt) {
  const struct {
    const char* how;
    std::function<void(pages::BusyHold&)> end;
  } endings[] = {
      {"in an event the loop handles", [](pages::BusyHold& job) { QTimer::singleShot(0, [&job] { job.Release(); }); }},
      {"just before the loop waits", [](pages::BusyHold& job) { job.Release(); }},
  };
  for (const auto& ending : endings) {
    Expect(std::string("a job's hold given back ") + ending.how,
           [&](app::CUpdaterDlg& window, Answers&) {
             CheckedForANewerProgram(window);
             pages::BusyHold job = window.HoldBusy(pages::BusyWith::kHeadset);
             SignalWhileHeld({SIGTERM}, 0, 0);
             Require(PumpUntil(Refused), 5);
             // From outside the window's thread, once the refusal is over (or it is clear that it
             // will not be), and later than the refused request.
             std::thread next([] {
               std::this_thread::sleep_for(platform::CloseRequestDesk::kOneRequestWithin * 2);
               testutil::Eventually([] { return !Refused(); }, std::chrono::seconds(10));
               ::kill(::getpid(), SIGTERM);
             });
             fw::Application::ProcessPendingMessages();
             ending.end(job);
             RunLoopUntilEnded(window);
             next.join();
           },
           1);
  }
}

// After a refusal whose cause has gone and a while idle, a window held on its thread for longer
// than half a second closes on one signal and on a logout's pair, and the same cause again is
// refused with its line while the program runs on.
TEST_F(CloseSignalTest, ARefusalLongGoneLeavesAHeldWindowToCloseOnOneSignal) {
  const Ending languageDialog = LanguageDialog("OK", [](fw::Dialog& d) { return fw::Click(*d.GetDlgItem(fw::IDOK)); });
  for (const Ending& ending : {kJobEnds, languageDialog}) {
    const auto refusedLongAgo = [&](app::CUpdaterDlg& window, Answers& answers) {
      RefusedWhile(ending, window, answers, {SIGTERM}, 0);
      PumpUntil([] { return false; }, std::chrono::seconds(2));
    };
    Expect(ending.what + "; one signal, the window held 0.6 s",
           [&](app::CUpdaterDlg& window, Answers& answers) {
             refusedLongAgo(window, answers);
             SignalWhileHeld({SIGTERM}, 0, 600);
           },
           1);
    Expect(ending.what + "; a logout's pair 50 ms apart, the window held 0.6 s",
           [&](app::CUpdaterDlg& window, Answers& answers) {
             refusedLongAgo(window, answers);
             SignalWhileHeld({SIGTERM, SIGHUP}, 50, 600);
           },
           1);
    Expect(ending.what + "; the same cause again",
           [&](app::CUpdaterDlg& window, Answers& answers) {
             refusedLongAgo(window, answers);
             RefusedWhile(ending, window, answers, {SIGTERM}, 0);
             ::kill(::getpid(), SIGTERM);
           },
           2);
  }
}

// Signals that come together are one request, whatever the window answers: a logout's SIGTERM and
// SIGHUP 1 ms or 400 ms apart while a dialog is open or a job holds the window busy are refused
// in one line, the program runs on, and once idle a signal closes it with the settings saved.
TEST_F(CloseSignalTest, SignalsThatComeTogetherAreAnsweredAsOne) {
  const Ending languageDialog = LanguageDialog("OK", [](fw::Dialog& d) { return fw::Click(*d.GetDlgItem(fw::IDOK)); });
  for (const Ending& ending : {kJobEnds, languageDialog}) {
    for (const int gapMs : {1, 400}) {
      Expect(ending.what + "; a pair " + std::to_string(gapMs) + " ms apart",
             [&](app::CUpdaterDlg& window, Answers& answers) {
               RefusedWhile(ending, window, answers, {SIGTERM, SIGHUP}, gapMs);
               ::kill(::getpid(), SIGTERM);
             },
             1);
    }
  }
}

// A refusal ends only with every cause: while a second dialog is still open, or a job still runs,
// after the first cause has gone, one signal a second later is refused with its line and the
// program runs on, and an insisting one ends it. A refusal that stood before the first cause went
// stands on: the next signal ends the program at once.
TEST_F(CloseSignalTest, ARefusalOutlivesACauseWhileAnotherStands) {
  // Opens the language dialog and, over it, a message box; runs `whileBoth`, closes the box, then
  // runs `afterwards` with the language dialog still open.
  const auto dialogOverADialog = [](app::CUpdaterDlg& window, Answers& answers, const std::function<void()>& whileBoth,
                                    const std::function<void()>& afterwards) {
    answers.dialogs.Do([&](fw::Dialog& languages) {
      answers.dialogs.Do([&](fw::Dialog& box) {
        whileBoth();
        Require(fw::Click(*box.GetDlgItem(fw::IDOK)), 12);
      });
      controls::CDialogMessageBox box(&languages);
      box.Setup("Over the language dialog", false, std::nullopt, "OK", {300, 120});
      box.DoModal();
      afterwards();
      Require(fw::Click(*languages.GetDlgItem(fw::IDOK)), 12);
    });
    Require(fw::Click(window.m_staticLanguageFlag), 12);
  };
  // Takes a job's hold inside the language dialog and closes it; runs `afterwards` with the job
  // still holding the window.
  const auto jobAfterADialog = [](app::CUpdaterDlg& window, Answers& answers, const std::function<void()>& whileBoth,
                                  const std::function<void()>& afterwards) {
    pages::BusyHold job;
    answers.dialogs.Do([&](fw::Dialog& languages) {
      job = window.HoldBusy(pages::BusyWith::kHeadset);
      whileBoth();
      Require(fw::Click(*languages.GetDlgItem(fw::IDOK)), 12);
    });
    Require(fw::Click(window.m_staticLanguageFlag), 12);
    afterwards();
  };
  using TwoCauses = std::function<void(app::CUpdaterDlg&, Answers&, const std::function<void()>&,
                                       const std::function<void()>&)>;
  const struct {
    const char* what;
    TwoCauses causes;
  } pairs[] = {{"a dialog still open", dialogOverADialog}, {"a job still running", jobAfterADialog}};
  const auto insist = [] {
    PumpUntil([] { return false; }, std::chrono::seconds(1));
    ::kill(::getpid(), SIGTERM);
    PumpUntil([] { return false; });
  };
  for (const auto& pair : pairs) {
    Expect(std::string(pair.what) + ": refused a second after the first cause went, then insisted on",
           [&](app::CUpdaterDlg& window, Answers& answers) {
             CheckedForANewerProgram(window);
             pair.causes(window, answers, [] {},
                         [&] {
                           PumpUntil([] { return false; }, std::chrono::seconds(1));
                           SignalWhileHeld({SIGTERM}, 0, 0);
                           Require(PumpUntil(Refused), 5);
                           insist();
                         });
           },
           1, true);
    Expect(std::string(pair.what) + ": refused before the first cause went, then a signal",
           [&](app::CUpdaterDlg& window, Answers& answers) {
             CheckedForANewerProgram(window);
             pair.causes(window, answers,
                         [] {
                           SignalWhileHeld({SIGTERM}, 0, 0);
                           Require(PumpUntil(Refused), 5);
                         },
                         insist);
           },
           1, true);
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
