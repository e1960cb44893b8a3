// The program's own update check on page 1, against the simulated update server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "ProgramVersionText.h"
#include "ThreadGate.h"
#include "app/MainWindowFixture.h"
#include "controls/DialogMessageBox.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "io/AtomicFile.h"
#include "io/Download.h"
#include "io/UpdateServer.h"
#include "localization/SelectionPageTexts.h"
#include "localization/SharedTexts.h"
#include "program/Version.h"

namespace {

using testing_app::MainWindowTest;

constexpr const char* kInstaller = "setup110.exe";

// 307205 bytes, five more than a multiple of 1024, so a transfer in 1 KiB blocks ends with a short
// one. i * 7 alone repeats every 256 bytes; the i / 1000 term shifts the pattern as it goes on, so
// a lost, doubled or swapped block shows up in the comparison.
std::string InstallerBytes() {
  std::string bytes(300 * 1024 + 5, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 1000);
  return bytes;
}

// The update server with an installer larger than the nominal download size, made as it is sent
// (nothing of it is held in memory). Past that size the transfer waits at `pause`. Every other
// name is answered by `others`.
class OversizedInstallerServer : public platform::Http {
 public:
  // The pause lies 256 KiB past the nominal size and the end another 256 KiB further. While the
  // transfer waits, the progress has passed its total although part of the file is still to come.
  static constexpr int64_t kPauseAt = io::kNominalDownloadTotal + 256 * 1024;
  static constexpr int64_t kSize = kPauseAt + 256 * 1024;

  explicit OversizedInstallerServer(platform::Http& others) : others_(others) {}

  platform::HttpResult Fetch(const std::string& url, platform::HttpReceiver& receiver) override {
    if (url != io::UpdateServerAddress(kInstaller)) return others_.Fetch(url, receiver);
    // The receiver can refuse at the start or at any block. Either ends the transfer as refused,
    // with the count of bytes delivered before it.
    if (!receiver.Begin(kSize)) return {platform::HttpOutcome::kRefused, 200, 0, {}};
    char block[1024];
    for (int64_t at = 0; at < kSize; at += sizeof block) {
      // Pass blocks the download thread here until the test opens the gate. The receiver's stop
      // token lets a cancelled download out of the wait, and that is the false answer handled
      // below.
      if (at == kPauseAt && !pause.Pass(receiver.StopToken())) {
        return {platform::HttpOutcome::kCancelled, 200, at, {}};
      }
      for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<char>((at + int64_t(i)) * 7);
      if (!receiver.Receive(block, sizeof block)) return {platform::HttpOutcome::kRefused, 200, at, {}};
    }
    return {platform::HttpOutcome::kComplete, 200, kSize, {}};
  }

  testutil::ThreadGate pause;

 private:
  platform::Http& others_;
};
// The loop steps by 1024 and compares for equality, so a pause point off that grid would be
// stepped over and the gate never reached. A size off the grid would make the last block run past
// the announced length.
static_assert(OversizedInstallerServer::kPauseAt % 1024 == 0 && OversizedInstallerServer::kSize % 1024 == 0);

class ProgramUpdateCheckTest : public MainWindowTest {
 protected:
  // The list names the installer and the server also holds it, so the offer can be followed
  // through to a download. Tests that need a failing or held installer change this afterwards.
  void OfferNewer() {
    server_.Serve(pages::kSoftwareListName, NewerSoftwareList(kInstaller));
    server_.Serve(kInstaller, InstallerBytes());
  }

  // A member rather than a local, so that a case's arrange function can redirect the download
  // after the default target has been set.
  std::string target_;
  // Outlives the window (gone in TearDown), whose download may still be in it.
  OversizedInstallerServer oversized_{server_};

  pages::CDialogDeviceSelection& Page() { return window_->m_dlgDeviceSelection; }
  int SoftwareRequests() { return testing_app::RequestsFor(server_, pages::kSoftwareListName); }
  // Page 1 entered again, its check given the time it asks for.
  void ReenterPageOne() {
    // Page 1 must be left before it can be entered again. The check's tick is then fired by hand
    // whether or not the timer is armed, so a repeated check would show as a further request.
    window_->GoToRecognitionPage(true, nullptr, 0);
    window_->GoToSelectionPage();
    Page().FireTimer(pages::TIMER_UPDATE_CHECK);
    EXPECT_TRUE(testing_app::AwaitServer(Page()));
  }
  // Waits (a bounded time) until the download thread has got as far as `done` says.
  static void WaitFor(const std::function<bool()>& done) {
    // Only sleeps between looks and handles no window messages, so what the worker has posted
    // stays queued for the test to process. The ASSERT returns from this helper alone; the calling
    // test goes on after a failure.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done());
  }
  // Ticks the download's timer, the worker's words handled as they come, until the window has
  // ended; false when it has not within a minute.
  bool TickUntilTheWindowEnds() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!window_->HasEnded() && std::chrono::steady_clock::now() < until) {
      // The worker's word, once it has ended, says the installer is in place.
      fw::Application::ProcessPendingMessages();
      // Fired by hand, so the test need not wait out the timer's interval of 1000 ms.
      Page().FireTimer(pages::TIMER_UPDATE_DOWNLOAD);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return window_->HasEnded();
  }
  // Starts the window with the newer program's offer taken and `target` chosen for its installer:
  // the download has started.
  void StartDownloadInto(fw::ModalScript& script, fw::FileDialogScript& files, const std::string& target) {
    // Both answers must be queued before Start, because the prompt and the save dialog come up
    // while it runs.
    script.Press(fw::IDOK);
    files.Choose(target);
    Start();
  }
  // The main window as a user sees it after the check: idle, no progress, no timer of the check.
  void ExpectIdle() {
    EXPECT_FALSE(window_->m_bBusy);
    EXPECT_EQ(window_->m_nProgress, -1);
    EXPECT_FALSE(Page().IsTimerArmed(pages::TIMER_UPDATE_CHECK));
    EXPECT_FALSE(Page().IsTimerArmed(pages::TIMER_UPDATE_DOWNLOAD));
    EXPECT_TRUE(Page().m_btnPicture.IsWindowVisible());
    EXPECT_FALSE(window_->HasEnded());
  }
};

TEST_F(ProgramUpdateCheckTest, NothingNewerShowsNothingAndIsAskedOncePerRun) {
  // The running version itself, a lower major whose minor 9 must not outweigh it, a major that is
  // not a plain number, and a text without a program line: none of them may lead to an offer.
  const std::vector<std::string> lists = {
      RunningSoftwareList("same.exe"), SoftwareList(program::kVersionMajor - 1, 9, 5, "older.exe"),
      SoftwareList("v10", 0, "nodot.exe"), "no program here\n"};
  for (const std::string& list : lists) {
    server_.Serve(pages::kSoftwareListName, list);
    fw::ModalScript script;
    fw::FileDialogScript files;
    Open();
    window_->FireTimer(app::TIMER_STARTUP);
    EXPECT_TRUE(window_->m_bBusy) << "busy while the check waits for its tick";
    EXPECT_EQ(Page().TimerInterval(pages::TIMER_UPDATE_CHECK), 100u);
    // Taken while the check is still waiting for its tick, to prove afterwards that the check left
    // the status text alone.
    const std::string status = window_->GetStatusMessage();
    Page().FireTimer(pages::TIMER_UPDATE_CHECK);
    ASSERT_TRUE(testing_app::AwaitServer(Page()));
    ExpectIdle();
    EXPECT_TRUE(Page().m_bUpdateChecked) << list;
    EXPECT_EQ(window_->GetStatusMessage(), status) << "no message of its own";
    EXPECT_TRUE(window_->m_bStatusNormal);

    ReenterPageOne();
    EXPECT_FALSE(window_->m_bBusy);
    // The first answer set m_bUpdateChecked, so entering the page again sends nothing. The count
    // starts afresh in each round because the server is cleared at the end of the loop.
    EXPECT_EQ(SoftwareRequests(), 1) << list;
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(files.Requests().empty());
    server_.Clear();
  }
}

TEST_F(ProgramUpdateCheckTest, AnUnreachableServerOrEmptyListIsAskedAgainOnTheNextEntry) {
  // The first round has no connection, the second a connection but an empty list. Neither counts
  // as an answer, so m_bUpdateChecked stays false and the next entry arms the check again.
  for (const bool reachable : {false, true}) {
    server_.SetReachable(reachable);
    server_.Serve(pages::kSoftwareListName, "");
    Start();
    ExpectIdle();
    EXPECT_FALSE(Page().m_bUpdateChecked);

    window_->GoToRecognitionPage(true, nullptr, 0);
    window_->GoToSelectionPage();
    EXPECT_TRUE(window_->m_bBusy);
    EXPECT_TRUE(Page().IsTimerArmed(pages::TIMER_UPDATE_CHECK));
    server_.SetReachable(true);
    server_.Serve(pages::kSoftwareListName, RunningSoftwareList("same.exe"));
    Page().FireTimer(pages::TIMER_UPDATE_CHECK);
    ASSERT_TRUE(testing_app::AwaitServer(Page()));
    ExpectIdle();
    EXPECT_TRUE(Page().m_bUpdateChecked);
    // The failed attempt counts as a request too: one for it and one for the retry that got a
    // list.
    EXPECT_EQ(SoftwareRequests(), 2);
    server_.Clear();
  }
}

TEST_F(ProgramUpdateCheckTest, AListTheServerHoldsLeavesTheWindowAnsweringAndClosable) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closed meanwhile" : "answered");
    Open();
    window_->FireTimer(app::TIMER_STARTUP);
    ExpectAnsweringWhileHeld(Page(), pages::TIMER_UPDATE_CHECK, pages::kSoftwareListName);
    if (close) {
      ExpectClosesWhileHeld(Page(), pages::kSoftwareListName);
      continue;
    }
    // Once released, the list is handled like one that came at once: the window is idle again and
    // the check is marked as done.
    server_.Release(pages::kSoftwareListName);
    ASSERT_TRUE(testing_app::AwaitServer(Page()));
    ExpectIdle();
    EXPECT_TRUE(Page().m_bUpdateChecked);
  }
}

TEST_F(ProgramUpdateCheckTest, TheOfferDeclinedOrItsSaveDialogCancelledIsNotMadeAgain) {
  for (const bool declined : {true, false}) {
    OfferNewer();
    fw::ModalScript script;
    fw::FileDialogScript files;
    // Runs while the prompt is open, the only time at which the reason for refusing to close can
    // be seen. The click then ends the prompt, with Cancel for the declined round and OK for the
    // round that goes on to the save dialog.
    script.Do([&](fw::Dialog& prompt) {
      EXPECT_EQ(window_->CloseRefusal(), "the window is busy with the update server") << "what holds the window";
      EXPECT_TRUE(fw::Click(*prompt.GetDlgItem(declined ? fw::IDCANCEL : fw::IDOK)));
    });
    if (!declined) files.Cancel();
    Start();

    ASSERT_EQ(script.Dialogs().size(), 1u);
    const fw::ShownDialog& prompt = script.Last();
    EXPECT_EQ(prompt.size, (fw::Size{530, 230}));
    EXPECT_EQ(prompt.Text(controls::IDC_MESSAGE_TEXT), text::GetNewerProgramText(kNewerMajor, kNewerMinor, 0, 0));
    EXPECT_NE(prompt.Text(controls::IDC_MESSAGE_TEXT).find(" v" + testutil::ProgramVersionText() + " without updating."),
              std::string::npos)
        << "the running version offered to keep";
    EXPECT_EQ(prompt.Text(controls::IDC_MESSAGE_THIRD), "Release Notes");
    EXPECT_EQ(prompt.Text(fw::IDCANCEL), text::GetNoText(0));
    EXPECT_EQ(prompt.Text(fw::IDOK), text::GetYesText(0));
    EXPECT_EQ(prompt.VisibleButtons().size(), 3u);
    ExpectIdle();
    // A declined offer must not reach the save dialog; an accepted one opens it exactly once.
    EXPECT_EQ(files.Requests().size(), declined ? 0u : 1u);
    if (!declined) {
      const fw::FileDialogRequest& save = files.Requests().front();
      EXPECT_TRUE(save.save);
      EXPECT_EQ(save.folder, ImageFolder() + "/");
      EXPECT_EQ(save.defaultName, kInstaller);
      EXPECT_EQ(save.filter, "Manager Update Files(*.exe)|");
      EXPECT_TRUE(save.defaultExt.empty());
    }

    ReenterPageOne();
    EXPECT_EQ(script.Dialogs().size(), 1u) << "asked once per run";
    // Only the list was fetched: neither way of backing out may start the installer's download.
    EXPECT_EQ(server_.Requests(), std::vector<std::string>{pages::kSoftwareListName});
    server_.Clear();
  }
}

TEST_F(ProgramUpdateCheckTest, ACompletedDownloadOpensTheInstallerAndEndsTheProgram) {
  OfferNewer();
  // A folder of its own, different from the one the save dialog starts in, so that
  // m_strCurrentPath and the saved setting can only match if they follow the user's choice.
  ASSERT_EQ(mkdir((folder_ + "/chosen").c_str(), 0755), 0);
  const std::string target = folder_ + "/chosen/" + kInstaller;
  fw::ModalScript script;
  fw::FileDialogScript files;
  StartDownloadInto(script, files, target);

  EXPECT_TRUE(window_->m_bBusy);
  EXPECT_EQ(window_->m_nProgress, 0);
  EXPECT_EQ(window_->m_strCurrentPath, folder_ + "/chosen/");
  EXPECT_EQ(window_->m_staticStatusText.GetWindowText(), "Downloading the update file.");
  // The status is kept in every language, not just the one on show, so another index than the
  // current language is checked as well.
  EXPECT_EQ(window_->m_strStatus[3], text::GetDownloadingUpdateText(3));
  EXPECT_EQ(Page().TimerInterval(pages::TIMER_UPDATE_DOWNLOAD), 1000u);

  // Before the download starts both counters may be 0 and so equal; the total above 0 rules that
  // out.
  WaitFor([&] { return Page().m_download.received == Page().m_download.total && Page().m_download.total > 0; });
  ASSERT_TRUE(TickUntilTheWindowEnds());
  EXPECT_EQ(window_->Result(), fw::IDOK);
  EXPECT_EQ(io::ReadWholeFile(target).value_or(""), InstallerBytes());
  EXPECT_EQ(shell_.Opened(), std::vector<std::string>{target});
  EXPECT_EQ(window_->m_staticStatusText.GetWindowText(), "Successfully downloaded the update file.");
  EXPECT_TRUE(window_->m_bStatusNormal);
  EXPECT_FALSE(window_->m_bBusy);
  EXPECT_EQ(window_->m_nProgress, -1);
  EXPECT_FALSE(Page().IsTimerArmed(pages::TIMER_UPDATE_DOWNLOAD));
  // The chosen folder must also have reached the settings file by the time the window has ended.
  EXPECT_NE(SettingsFile().value_or("").find("keyCurrentPath=" + folder_ + "/chosen/\r\n"), std::string::npos);
}

// Past the nominal size the progress stands at 100 % long before the installer is in place: only
// the worker's own end opens it.
TEST_F(ProgramUpdateCheckTest, AnInstallerLargerThanTheNominalSizeIsOpenedOnlyOnceItHasArrived) {
  platform::Http::Scoped useServer(oversized_);
  // Only the list is served here. The oversized server answers for the installer itself and passes
  // the list request on to this one.
  server_.Serve(pages::kSoftwareListName, NewerSoftwareList(kInstaller));
  const std::string target = ImageFolder() + "/" + kInstaller;
  fw::ModalScript script;
  fw::FileDialogScript files;
  StartDownloadInto(script, files, target);

  ASSERT_TRUE(oversized_.pause.AwaitArrival());
  ASSERT_GE(Page().m_download.received, Page().m_download.total) << "the nominal size is passed";
  fw::Application::ProcessPendingMessages();
  // With received already at or past the total, a tick that judged by the counters would open a
  // half-written installer here.
  Page().FireTimer(pages::TIMER_UPDATE_DOWNLOAD);
  EXPECT_FALSE(window_->HasEnded()) << "ended in the middle of the download";
  EXPECT_TRUE(shell_.Opened().empty());
  EXPECT_TRUE(window_->m_bBusy);
  // The progress is held at 100 although more bytes than the nominal total have come in.
  EXPECT_EQ(window_->m_nProgress, 100);

  oversized_.pause.Open();
  ASSERT_TRUE(TickUntilTheWindowEnds());
  EXPECT_EQ(shell_.Opened(), std::vector<std::string>{target});
  std::error_code error;
  // With an error code file_size does not throw: a missing file gives a value that cannot match,
  // and the message says why.
  EXPECT_EQ(std::filesystem::file_size(target, error), uintmax_t(OversizedInstallerServer::kSize)) << error.message();
  EXPECT_EQ(window_->m_staticStatusText.GetWindowText(), "Successfully downloaded the update file.");
}

TEST_F(ProgramUpdateCheckTest, AFailedDownloadShowsWhyInTheErrorColourAndStaysOnPageOne) {
  // arrange spoils one thing after the normal setup. waitForThread tells whether the worker
  // reports the failure itself or the first tick has to find that nothing has come.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool waitForThread;
    const char* status;
  };
  const Case cases[] = {
      {"installer missing on the server", [this] { server_.Remove(kInstaller); }, true,
       "Cannot connect to the server."},
      {"target folder missing", [this] { target_ = folder_ + "/gone/" + kInstaller; }, true,
       "Cannot open file."},
      {"no answer within the first tick", [this] { server_.Hold(kInstaller); }, false,
       "Cannot connect to the server."},
  };
  for (const Case& c : cases) {
    OfferNewer();
    target_ = ImageFolder() + "/" + kInstaller;
    // Must come after the offer and the default target, since it removes, holds or replaces what
    // those two set up.
    c.arrange();
    fw::ModalScript script;
    fw::FileDialogScript files;
    StartDownloadInto(script, files, target_);
    // A negative count is the worker's sign of failure. The held installer never gives one, so
    // that case ticks at once and is given up for lack of any data.
    if (c.waitForThread) WaitFor([&] { return Page().m_download.received < 0; });
    Page().FireTimer(pages::TIMER_UPDATE_DOWNLOAD);

    ExpectIdle();
    EXPECT_EQ(window_->m_staticStatusText.GetWindowText(), c.status) << c.name;
    EXPECT_FALSE(window_->m_bStatusNormal) << c.name;
    EXPECT_EQ(window_->m_nCurrentPage, 1);
    EXPECT_TRUE(shell_.Opened().empty()) << c.name;
    ReenterPageOne();
    EXPECT_EQ(script.Dialogs().size(), 1u) << "not offered again: " << c.name;

    // Frees a worker still held by the server before the window is destroyed, as the destruction
    // waits for it.
    server_.Release(kInstaller);
    window_.reset();  // waits for a download still running
    server_.Clear();
  }
}

// Page 1 left while the installer downloads (the window closed, or the wizard gone on): the
// transfer is stopped at once, and the file the user chose stays as it was.
TEST_F(ProgramUpdateCheckTest, LeavingPageOneStopsTheInstallerDownloadAndKeepsTheChosenFile) {
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "closed" : "left for page 2");
    OfferNewer();
    server_.Hold(kInstaller);
    const std::string target = ImageFolder() + "/" + kInstaller;
    // A file already at the target shows whether a stopped download touches it: its content must
    // still be EARLIER at the end.
    ASSERT_TRUE(io::WriteFileAtomically(target, "EARLIER"));
    fw::ModalScript script;
    fw::FileDialogScript files;
    StartDownloadInto(script, files, target);
    WaitFor([&] { return testing_app::RequestsFor(server_, kInstaller) == 1; });
    // Noted before leaving, because the test looks for a rise in the count and not for a fixed
    // number.
    const int cancelled = server_.Cancelled();
    if (close) {
      window_->SendMessage(fw::WM_CLOSE, 0, 0);
      EXPECT_TRUE(window_->HasEnded());
    } else {
      window_->m_nDeviceTarget = 0x4D10;
      window_->GoToRecognitionPage(true, nullptr, 0);
      EXPECT_FALSE(window_->m_bBusy);
    }
    // The installer is still held at this point, so the transfer can only end by being cancelled,
    // not by the release that follows.
    EXPECT_TRUE(testing_app::PumpUntil([&] { return server_.Cancelled() > cancelled; }, std::chrono::seconds(3)))
        << "the transfer was told to stop";
    server_.Release(kInstaller);
    // Gives a late message from the worker time to be handled, so that an installer opened by
    // mistake would be seen below.
    fw::Application::ProcessMessagesFor(50);
    window_.reset();
    EXPECT_EQ(io::ReadWholeFile(target).value_or(""), "EARLIER");
    EXPECT_TRUE(shell_.Opened().empty());
    server_.Clear();
  }
}

TEST_F(ProgramUpdateCheckTest, ClosingDuringTheInstallerDownloadCancelsItAndReturnsPromptly) {
  OfferNewer();
  server_.Hold(kInstaller);
  const std::string target = ImageFolder() + "/" + kInstaller;
  fw::ModalScript script;
  fw::FileDialogScript files;
  StartDownloadInto(script, files, target);
  // The list is the first request and the installer the second, so the download is under way when
  // the window is destroyed.
  WaitFor([&] { return server_.Requests().size() == 2; });
  const auto start = std::chrono::steady_clock::now();
  window_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
      << "the server holds the installer for " << sim::SimUpdateServer::kHoldLimitMs << " ms";
  // Nothing was at the target before, and a cancelled download must not leave a partial file
  // there.
  EXPECT_FALSE(io::ReadWholeFile(target).has_value());
  EXPECT_TRUE(shell_.Opened().empty());
  server_.Clear();
}

}  // namespace
