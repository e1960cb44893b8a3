// Every wait for the update server (page 1's list and installer, page 3's list (on entry and after a
// change of language) and image, page 4's list and image, each before its timer's tick too) against
// every way of leaving it: the window closes at once (a close signal meanwhile is not refused), or
// ends idle wherever the route took it, and closes then.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DialogLanguageManager.h"
#include "app/MainWindowFixture.h"
#include "firmware/formats/SettingsArchive.h"
#include "firmware/restore/DialogFirmwareRestore.h"
#include "firmware/update/DialogFirmwareUpdate.h"
#include "framework/TestSeams.h"
#include "io/AtomicFile.h"
#include "localization/PageNumbers.h"

namespace testing_app {
namespace {

constexpr int kTarget = 0x4D21;  // "VKT_TQG27N"
constexpr const char* kInstaller = "setup110.exe";
constexpr const char* kImage = "one.img";
constexpr const char* kRestoreImage = "old.img";

// The fixture gives each test a server whose answers can be withheld, so the window can be stopped
// inside a chosen wait. A wait is either left with its timer not yet fired, or taken on by Hold()
// until its request has reached the server. Settle() then releases the names and plays the
// remaining steps.
class ServerWaitsTest : public MainWindowTest {
 protected:
  // The program's software list and page 3's firmware list are not served here: the loop over
  // waits and routes serves them anew for each pair, because some waits replace them.
  void SetUp() override {
    MainWindowTest::SetUp();
    server_.Serve(kImage, "IMAGE-BYTES");
    server_.Serve(firmware::kRevisionsListName, "VKT_TQG27N: v1.0 : old.img\n");
    server_.Serve(kRestoreImage, "OLD-IMAGE");
    device::CDeviceSettings archived;
    archived.m_nProductId = kTarget;
    archived.m_nVersionMajor = 1;
    ASSERT_TRUE(io::WriteFileAtomically(ImageFolder() + "/VKT_TQG27N.kelnuarch",
                                        firmware::FormatSettingsArchive(archived, 1700000000)));
  }

  // The names a setup holds; each is released before the window is settled.
  static constexpr const char* kHeld[] = {pages::kSoftwareListName, kInstaller, firmware::kFirmwareListName, kImage,
                                          firmware::kRevisionsListName, kRestoreImage};

  // The name is held before start() runs, so the answer cannot slip through. Requests are counted
  // against the number seen earlier: if the name was already asked for twice, only a third request
  // ends the pumping. A failed ASSERT leaves only this helper, and the caller goes on.
  void Hold(const std::string& name, const std::function<void()>& start) {
    server_.Hold(name);
    const int before = RequestsFor(server_, name);
    start();
    ASSERT_TRUE(PumpUntil([&] { return RequestsFor(server_, name) > before; }));
  }

  // Page 3 on show (the device at the server's version: nothing offered), its list read.
  app::CUpdaterDlg& OnUpdatePage() {
    app::CUpdaterDlg& w = Start();
    Recognise(w, kTarget);
    w.m_deviceSettings.m_nVersionMajor = 10;
    // The page is only entered here and its list timer is not fired, so the caller gets the window
    // in the wait before the tick.
    w.GoToPage(wizard::PAGE_FIRMWARE_UPDATE);
    return w;
  }
  // Takes a page through a whole list step: the tick first, then the server's answer. The name
  // must not be held at this point, or the answer would not come.
  void ReadList(pages::CWizardPage& page, unsigned timer) {
    ASSERT_TRUE(page.FireTimer(timer));
    ASSERT_TRUE(AwaitServer(page));
  }
  // Download pressed on page 3 and a file chosen: the download waits for its tick.
  void PressDownload(app::CUpdaterDlg& w) {
    ReadList(w.m_dlgFirmwareUpdate, firmware::TIMER_FIRMWARE_LIST);
    // The file name is queued before the click, because SendMessage runs the handler before it
    // returns.
    files_.Choose(ImageFolder() + "/saved.img");
    w.m_dlgFirmwareUpdate.SendMessage(fw::WM_COMMAND, fw::MakeCommand(firmware::IDC_FIRMWARE_DOWNLOAD, fw::BN_CLICKED));
  }
  // Like OnUpdatePage(), this stops before the tick: TIMER_RESTORE_LOOKUP is left for the caller
  // to fire.
  app::CUpdaterDlg& OnRestorePage() {
    app::CUpdaterDlg& w = Start();
    Recognise(w, kTarget);
    w.GoToPage(wizard::PAGE_FIRMWARE_RESTORE);
    return w;
  }

  // Every held name released, and every wait the window then has run to its end.
  void Settle() {
    for (const char* name : kHeld) server_.Release(name);
    app::CUpdaterDlg& w = *window_;
    // The end of one wait may start another, hence several rounds; the limit of four lets a window
    // that stays busy fail the caller's check instead of looping for ever. TIMER_FIRMWARE_DOWNLOAD
    // is not among the timers fired, so a download that was left cannot be finished here by its
    // tick.
    for (int round = 0; round < 4 && w.m_bBusy; ++round) {
      w.m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK);
      w.m_dlgFirmwareUpdate.FireTimer(firmware::TIMER_FIRMWARE_LIST);
      w.m_dlgFirmwareRestore.FireTimer(firmware::TIMER_RESTORE_LOOKUP);
      for (int page : {1, 3, 4}) EXPECT_TRUE(AwaitServer(*w.PageWindow(page)));
    }
  }

  // Both scripts live for the whole test, not for one pair, so answers queued by one wait should
  // be used up within it.
  fw::ModalScript script_;
  fw::FileDialogScript files_;
};

// Runs 11 waits against 3 routes, 33 pairs in all, each with a window of its own.
TEST_F(ServerWaitsTest, EveryWaitForTheServerEndsIdleAndClosableByEveryRouteOfLeavingIt) {
  struct Wait {
    const char* name;
    int page;
    std::function<void()> start;  // leaves the window busy in the wait
  };
  const Wait waits[] = {
      {"page 1's list before its tick", 1, [this] {
         Open();
         window_->FireTimer(app::TIMER_STARTUP);
       }},
      {"page 1's list", 1, [this] {
         Open();
         window_->FireTimer(app::TIMER_STARTUP);
         Hold(pages::kSoftwareListName, [this] { window_->m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK); });
       }},
      {"page 1's installer", 1, [this] {
         // Replaces the list the loop has just served, so that this wait gets an installer to
         // fetch.
         server_.Serve(pages::kSoftwareListName, NewerSoftwareList(kInstaller));
         server_.Serve(kInstaller, "INSTALLER");
         script_.Press(fw::IDOK);
         files_.Choose(ImageFolder() + "/" + kInstaller);
         Open();
         window_->FireTimer(app::TIMER_STARTUP);
         // Only the installer is held. The list is answered, so Hold()'s pumping carries the
         // window through the offer and the file choice, both answered above, up to the
         // installer's request.
         Hold(kInstaller, [this] { window_->m_dlgDeviceSelection.FireTimer(pages::TIMER_UPDATE_CHECK); });
       }},
      {"page 3's list before its tick", 3, [this] { OnUpdatePage(); }},
      {"page 3's list again after a change of language, before its tick", 3, [this] {
         server_.Serve(firmware::kFirmwareListName,
                       "VKT_TQG27N: v10.0 : English : en.img\nVKT_TQG27N: v10.0 : Dutch : nl.img\n");
         app::CUpdaterDlg& w = OnUpdatePage();
         // The first list is read to its end, so that the wait under test comes from the change of
         // language and not from entering the page.
         ReadList(w.m_dlgFirmwareUpdate, firmware::TIMER_FIRMWARE_LIST);
         app::CDialogLanguageManager dutch;
         dutch.m_nLanguage = 7;
         dutch.m_bApplyToFirmwareLanguage = true;
         w.ApplyLanguageChoice(dutch);
       }},
      {"page 3's list", 3, [this] {
         app::CUpdaterDlg& w = OnUpdatePage();
         Hold(firmware::kFirmwareListName, [&] { w.m_dlgFirmwareUpdate.FireTimer(firmware::TIMER_FIRMWARE_LIST); });
       }},
      {"page 3's image before its tick", 3, [this] { PressDownload(OnUpdatePage()); }},
      {"page 3's image", 3, [this] {
         app::CUpdaterDlg& w = OnUpdatePage();
         PressDownload(w);
         Hold(kImage, [&] { w.m_dlgFirmwareUpdate.FireTimer(firmware::TIMER_FIRMWARE_DOWNLOAD); });
       }},
      {"page 4's list before its tick", 4, [this] { OnRestorePage(); }},
      {"page 4's list", 4, [this] {
         app::CUpdaterDlg& w = OnRestorePage();
         Hold(firmware::kRevisionsListName, [&] { w.m_dlgFirmwareRestore.FireTimer(firmware::TIMER_RESTORE_LOOKUP); });
       }},
      {"page 4's image", 4, [this] {
         app::CUpdaterDlg& w = OnRestorePage();
         ReadList(w.m_dlgFirmwareRestore, firmware::TIMER_RESTORE_LOOKUP);
         // The click goes to the main window, not to the page, and no timer is fired by hand:
         // pumping alone brings the request.
         Hold(kRestoreImage, [&] { w.SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_ACTION, fw::BN_CLICKED), 0); });
       }},
  };
  struct Route {
    const char* name;
    std::function<void(app::CUpdaterDlg&, int page)> leave;
    int pageAfter;  // 0: the wait's own page
    bool closes;
  };
  const Route routes[] = {
      {"closed", [](app::CUpdaterDlg& w, int) { w.SendMessage(fw::WM_CLOSE, 0, 0); }, 0, true},
      {"left for page 2",
       [](app::CUpdaterDlg& w, int) {
         // Page 1's waits begin with Open() and no Recognise() call, so the route sets the target
         // itself.
         w.m_nDeviceTarget = kTarget;
         w.GoToRecognitionPage(true, nullptr, 0);
       },
       2, false},
      {"its page entered again", [](app::CUpdaterDlg& w, int page) { w.GoToPage(page); }, 0, false},
  };
  for (const Wait& wait : waits) {
    for (const Route& route : routes) {
      SCOPED_TRACE(std::string(wait.name) + ", " + route.name);
      // Served before start(), which may put its own list in place. Without this, the newer
      // software list of the installer's wait would still be there for the next pair.
      server_.Serve(pages::kSoftwareListName, RunningSoftwareList("setup.exe"));
      server_.Serve(firmware::kFirmwareListName, "VKT_TQG27N: v10.0 : one.img\n");
      wait.start();
      app::CUpdaterDlg& w = *window_;
      ASSERT_TRUE(w.m_bBusy);
      EXPECT_EQ(w.CloseRefusal(), "") << "the close drops the wait: a close signal is taken";
      route.leave(w, wait.page);
      if (route.closes) {
        EXPECT_TRUE(w.HasEnded());
      } else {
        EXPECT_EQ(w.m_nCurrentPage, route.pageAfter ? route.pageAfter : wait.page);
        // Checked only when the route leads to another page, since entering the same page again
        // may arm its timers anew.
        if (route.pageAfter) {
          EXPECT_TRUE(w.PageWindow(wait.page)->ArmedTimers().empty()) << "nothing of the wait goes on";
        }
        Settle();
        EXPECT_FALSE(w.m_bBusy);
        EXPECT_TRUE(w.m_btnClose.IsWindowEnabled());
        w.SendMessage(fw::WM_CLOSE, 0, 0);
        EXPECT_TRUE(w.HasEnded());
      }
      EXPECT_TRUE(SettingsFile().has_value());
      // The window goes before the names are released, so on the closed route the withheld answers
      // come when no window is left to take them; the pumping below delivers whatever is still
      // pending.
      window_.reset();
      for (const char* name : kHeld) server_.Release(name);
      fw::Application::ProcessPendingMessages();
      EXPECT_EQ(script_.Unanswered(), 0);
      // This is a global and outlives the window, so it is set back for the next pair.
      firmware::g_bOfferNewerFirmware = true;
      // Without the removal, the check for a settings file could pass on the one an earlier pair's
      // close had written.
      std::remove(SettingsPath().c_str());
    }
  }
}

// The product picture leads on as NEXT does: while the program's own check waits it is refused
// like NEXT, and the window is idle and closable once the list has come.
TEST_F(ServerWaitsTest, ThePictureIsRefusedWhileTheProgramsCheckWaits) {
  Open();
  window_->FireTimer(app::TIMER_STARTUP);
  pages::CDialogDeviceSelection& page = window_->m_dlgDeviceSelection;
  // Both rounds use one window, and the order matters: the first click comes while the timer is
  // still armed, and the second round fires it. If the first click dropped the wait, Hold() would
  // see no request.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "list held" : "before the tick");
    if (held) Hold(pages::kSoftwareListName, [&] { page.FireTimer(pages::TIMER_UPDATE_CHECK); });
    page.SendMessage(fw::WM_COMMAND, fw::MakeCommand(pages::IDC_SELECTION_PICTURE, fw::BN_CLICKED));
    EXPECT_EQ(window_->m_nCurrentPage, 1);
    EXPECT_TRUE(window_->m_bBusy);
  }
  Settle();
  EXPECT_FALSE(window_->m_bBusy);
  EXPECT_TRUE(page.m_bUpdateChecked);
  // The same click as in the loop now leads to page 2, so it was the wait that held it back
  // before.
  page.SendMessage(fw::WM_COMMAND, fw::MakeCommand(pages::IDC_SELECTION_PICTURE, fw::BN_CLICKED));
  EXPECT_EQ(window_->m_nCurrentPage, 2) << "idle, the picture leads on";
  window_->SendMessage(fw::WM_CLOSE, 0, 0);
  EXPECT_TRUE(window_->HasEnded());
}

}  // namespace
}  // namespace testing_app
