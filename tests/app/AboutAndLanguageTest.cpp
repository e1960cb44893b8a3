// The About box, the online help and the language dialog, reached from the main window's buttons,
// flag and context menu, and refused while the window is busy.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AboutDlg.h"
#include "app/DialogLanguageManager.h"
#include "ProgramVersionText.h"
#include "app/MainWindowFixture.h"
#include "framework/AccessibleTree.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Messages.h"
#include "framework/TestSeams.h"
#include "localization/LanguageNames.h"
#include "localization/MainWindowTexts.h"
#include "localization/SharedTexts.h"
#include "localization/StatusTexts.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"

namespace testing_app {
namespace {

// Language numbers as m_nLanguage and the text functions take them. The tests write English as a
// plain 0.
constexpr int kFrench = 1;
constexpr int kGerman = 2;
constexpr int kJapanese = 4;
constexpr int kDutch = 7;

// Adds to the started main window the clicks and lookups that the tests below share. The helpers
// taking a dialog are meant for script callbacks, which run while that dialog is open.
class ChromeTest : public StartedMainWindowTest {
 protected:
  // The menu's choice and the commands it posts run before this returns.
  void RightClickBackground() {
    fw::ClickAt(W().m_staticBackground, {40, 400}, true);
    fw::Application::ProcessPendingMessages();
    // The second round picks up what the handlers of the first one posted.
    fw::Application::ProcessPendingMessages();
  }

  // The radio buttons of the language dialog that are marked, as interface languages.
  static std::vector<int> Marked(fw::Dialog& d) {
    // Returns a list rather than one number, so that no mark or two marks at once fail the
    // comparison. A radio button that is not found counts as unmarked.
    std::vector<int> marked;
    for (int language = 0; language < text::kLanguageCount; ++language) {
      auto* radio = d.Control<fw::Button>(app::CDialogLanguageManager::RowOf(language).radio);
      if (radio && radio->GetCheck() == fw::BST_CHECKED) marked.push_back(language);
    }
    return marked;
  }
  static std::string TextOf(fw::Dialog& d, int id) { return d.GetDlgItem(id)->GetWindowText(); }
  // ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
  // goes on after a failed click. The id in the message tells which control it was.
  static void ClickIn(fw::Dialog& d, int id) { ASSERT_TRUE(fw::Click(*d.GetDlgItem(id))) << id; }
};

// The answers are scripted before the button is pressed, because the box is modal and has closed
// again by the time Press returns. What it showed is then read from the script's record.
TEST_F(ChromeTest, AboutBoxShowsNameVersionAndCaptionsInTheCurrentLanguageAndOpensTheHelp) {
  W().m_nLanguage = kFrench;
  fw::ModalScript script;
  script.Do([&](fw::Dialog& d) {
    ClickIn(d, app::IDC_ABOUT_ONLINE_HELP);
    EXPECT_FALSE(d.HasEnded()) << "the help leaves the box open";
    ClickIn(d, fw::IDOK);
  });
  Press(app::IDC_ABOUT);

  ASSERT_EQ(script.Dialogs().size(), 1u);
  const fw::ShownDialog& about = script.Last();
  EXPECT_EQ(about.templateId, res::IDD_ABOUTBOX);
  // The title is the product name, the version word and the number, joined by single spaces; the
  // first two are in French here.
  EXPECT_EQ(about.Text(app::IDC_ABOUT_TITLE),
            text::GetProductNameText(kFrench) + " " + text::GetVersionText(kFrench) + " " +
                testutil::ProgramVersionText());
  EXPECT_EQ(about.Text(app::IDC_ABOUT_NOTICE), text::GetNoticeLineText(0)) << "the same in every language";
  EXPECT_EQ(about.Text(fw::IDOK), text::GetOkText(kFrench));
  EXPECT_EQ(about.Text(app::IDC_ABOUT_ONLINE_HELP), text::GetOnlineHelpMenuText(kFrench));
  EXPECT_EQ(shell_.Opened(), std::vector<std::string>{app::CAboutDlg::OnlineHelpAddress()});
  // The help page is the English one even though the window is in French.
  EXPECT_NE(app::CAboutDlg::OnlineHelpAddress().find("Contents/Resources/English/overview.html"), std::string::npos);
}

// Each menu choice is queued before the right click that uses it. The script records over the
// whole test, so the dialog count runs 1, 1, 2 across the three choices.
TEST_F(ChromeTest, ContextMenuOpensTheAboutBoxTheHelpAndTheLanguageDialog) {
  fw::ModalScript script;
  script.ChooseMenu(res::ID_MENU_ABOUT).Press(fw::IDOK);
  RightClickBackground();
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Last().templateId, res::IDD_ABOUTBOX);

  // No button press is queued here, as this item opens no dialog that would need an answer.
  script.ChooseMenu(res::ID_MENU_ONLINE_HELP);
  RightClickBackground();
  EXPECT_EQ(script.Dialogs().size(), 1u) << "the help opens without the box";
  EXPECT_EQ(shell_.Opened(), std::vector<std::string>{app::CAboutDlg::OnlineHelpAddress()});

  script.ChooseMenu(res::ID_MENU_LANGUAGE).Press(fw::IDCANCEL);
  RightClickBackground();
  ASSERT_EQ(script.Dialogs().size(), 2u);
  EXPECT_EQ(script.Last().templateId, res::IDD_LANGUAGE_MANAGER);
}

// The keyboard's ways to the context menu (the menu key, Shift+F10) open it at the focused control;
// F10 alone or with Ctrl does not.
TEST_F(ChromeTest, TheMenuKeyAndShiftF10OpenTheContextMenuAtTheFocusedControl) {
  // One key combination and whether it must open the menu.
  struct Case {
    const char* name;
    unsigned key;
    unsigned modifiers;
    bool opens;
  };
  const Case cases[] = {{"menu key", fw::VK_APPS, 0, true},
                        {"Shift+F10", fw::VK_F10, fw::MK_SHIFT, true},
                        {"F10", fw::VK_F10, 0, false},
                        {"Ctrl+Shift+F10", fw::VK_F10, fw::MK_SHIFT | fw::MK_CONTROL, false}};
  fw::Window& next = Item(app::IDC_NEXT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Focus is set afresh in each round, since the menu's position is checked against the focused
    // control and an earlier round may have opened a dialog.
    next.TakeFocus();
    // A new script for each case starts the menu and dialog counts from zero.
    fw::ModalScript script;
    // Nothing is queued for a combination that must not open the menu, so its menu count has to
    // stay 0.
    if (c.opens) script.ChooseMenu(res::ID_MENU_ABOUT).Press(fw::IDOK);
    fw::PressKey(next, c.key, c.modifiers);
    // The menu's choice and the commands it posts.
    fw::Application::ProcessPendingMessages();
    fw::Application::ProcessPendingMessages();
    ASSERT_EQ(script.Menus().size(), c.opens ? 1u : 0u);
    if (!c.opens) continue;
    const fw::Point corner = next.ClientToScreen({0, 0});
    const fw::Size size = next.GetClientRect().GetSize();
    // The button's client rectangle is moved to screen coordinates, because the menu's position is
    // compared there; any point within the button will do.
    EXPECT_TRUE(fw::Rect::FromXYWH(corner.x, corner.y, size.cx, size.cy).PtInRect(script.Menus()[0].at));
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Last().templateId, res::IDD_ABOUTBOX);
  }
}

// Runs five ways to the dialogs and the menu under each of the two blocking states, one state at a
// time, so that neither check can hide the lack of the other.
TEST_F(ChromeTest, CommandsAreRefusedWhileBusyOrWhileThePageListIsOpen) {
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"about button", [&] { Press(app::IDC_ABOUT); }},
      {"about item", [&] { Press(res::ID_MENU_ABOUT); }},
      {"language item", [&] { Press(res::ID_MENU_LANGUAGE); }},
      {"flag", [&] { W().SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_LANGUAGE_FLAG, fw::STN_CLICKED), 0); }},
      {"right click", [&] { RightClickBackground(); }},
  };
  for (bool listOpen : {false, true}) {
    // Declared inside the loop, so the hold of the first pass is destroyed before the second pass
    // tests the open list alone.
    pages::BusyHold busy;
    if (!listOpen) busy = W().HoldBusy();
    W().m_bPageListOpen = listOpen;
    for (const auto& [name, run] : commands) {
      SCOPED_TRACE(std::string(name) + (listOpen ? " list open" : " busy"));
      fw::ModalScript script;  // no answers: a dialog or menu would be reported
      run();
      // A command may be posted rather than run at once; draining the queue keeps a late dialog
      // from slipping past the checks.
      fw::Application::ProcessPendingMessages();
      EXPECT_TRUE(script.Dialogs().empty());
      EXPECT_TRUE(script.Menus().empty());
    }
  }
}

// Selects one language by its label, one by its flag and one by its radio button, since all three
// must work alike. After each click exactly one radio button may be marked, and the dialog's texts
// must already be in the new language, before OK.
TEST_F(ChromeTest, LanguageDialogRetextsItselfAtEachClickAndCancelKeepsTheLanguage) {
  fw::ModalScript script;
  script.Do([&](fw::Dialog& d) {
    EXPECT_EQ(Marked(d), std::vector<int>{0});
    EXPECT_EQ(TextOf(d, app::IDC_LANGUAGE_GROUP), text::GetManagerSoftwareLanguageText(0));
    // Hidden at this point, yet its text is still checked after later clicks, so the rewording has
    // to cover hidden controls too.
    EXPECT_FALSE(d.GetDlgItem(app::IDC_APPLY_TO_VOICE_PROMPT)->IsWindowVisible());

    ClickIn(d, app::CDialogLanguageManager::RowOf(kGerman).label);
    EXPECT_EQ(Marked(d), std::vector<int>{kGerman});
    EXPECT_EQ(TextOf(d, app::IDC_LANGUAGE_GROUP), text::GetManagerSoftwareLanguageText(kGerman));
    EXPECT_EQ(TextOf(d, app::CDialogLanguageManager::RowOf(0).label), "Englisch");
    EXPECT_EQ(TextOf(d, fw::IDOK), "OK");
    EXPECT_EQ(TextOf(d, fw::IDCANCEL), "ABBRECHEN");
    EXPECT_EQ(TextOf(d, app::IDC_APPLY_TO_VOICE_PROMPT), "Auf Sprachansage Sprachwahl anwenden");

    ClickIn(d, app::CDialogLanguageManager::RowOf(kFrench).flag);
    EXPECT_EQ(Marked(d), std::vector<int>{kFrench});
    EXPECT_EQ(TextOf(d, app::CDialogLanguageManager::RowOf(0).label), "Anglais");

    ClickIn(d, app::CDialogLanguageManager::RowOf(kDutch).radio);
    EXPECT_EQ(Marked(d), std::vector<int>{kDutch});
    // For Dutch this caption is expected in English wording, unlike the German one above.
    EXPECT_EQ(TextOf(d, app::IDC_APPLY_TO_VOICE_PROMPT), "Apply To Voice Prompt Language");
    ClickIn(d, fw::IDCANCEL);
  });
  ASSERT_TRUE(fw::Click(W().m_staticLanguageFlag));
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Last().result, fw::IDCANCEL);
  // The clicks changed only the dialog's own choice; the main window's language and captions stay
  // at 0 after Cancel.
  EXPECT_EQ(W().m_nLanguage, 0);
  EXPECT_EQ(W().m_btnNext.GetWindowText(), text::GetNextButtonText(0));
}

// The dialog opens on the current language's radio button, so that a screen reader says that
// language first; Enter there is still OK.
TEST_F(ChromeTest, LanguageDialogOpensOnTheCurrentLanguageAndEnterIsOk) {
  for (int language : {0, kGerman, kJapanese}) {
    SCOPED_TRACE(language);
    // Set before the flag is clicked, because the dialog takes its starting language from the
    // window.
    W().m_nLanguage = language;
    fw::ModalScript script;
    script.Do([&](fw::Dialog& d) {
      fw::Window* focus = fw::Window::GetFocus();
      // A failed ASSERT leaves only this callback, before Enter is pressed.
      ASSERT_EQ(focus, d.GetDlgItem(app::CDialogLanguageManager::RowOf(language).radio));
      const fw::AccessibleNode said = fw::AccessibleTree(*focus);
      EXPECT_EQ(said.role, "radio button");
      // The first argument picks the language that is named and the second the language it is
      // worded in, so each name is expected in its own tongue.
      EXPECT_EQ(said.name, text::GetLanguageName(language, language));
      EXPECT_TRUE(said.Has("focused"));
      EXPECT_TRUE(said.Has("checked"));
      // Enter goes to the focused radio button, not to the OK button, and must still end the
      // dialog with IDOK.
      fw::PressKey(*focus, fw::VK_RETURN);
    });
    ASSERT_TRUE(fw::Click(W().m_staticLanguageFlag));
    EXPECT_EQ(script.Last().result, fw::IDOK);
    EXPECT_EQ(W().m_nLanguage, language);
  }
}

// Each arrow in the language dialog words it anew in the language it reaches. A reader hears the
// language it lands on by name as the focus comes, and nothing of the hidden labels and flags or of
// the radio buttons it is not on: news of them all at each arrow overflows a reader's queue.
TEST_F(ChromeTest, ArrowsInTheLanguageDialogTellTheLanguageReachedAndNotEveryRename) {
  // Created modeless instead of through a script, so that the test itself can press keys and pump
  // messages between steps.
  app::CDialogLanguageManager dialog(&W());
  dialog.m_nLanguage = 0;
  // Must exist before the dialog is created, so that the events of its opening are recorded as
  // well.
  fw::ScopedAccessibility reader(fw::ToolkitEvents::kRecorded);
  ASSERT_TRUE(dialog.Create(&W()));
  dialog.ShowWindow(true);
  fw::Application::ProcessPendingMessages();
  // Sorts a window into language and part: part 0 is a radio button, part 1 a flag or label.
  // German's flag gives {2, 1}, and a window outside the rows gives {-1, 0}, so it never counts as
  // hidden news.
  const auto rowOf = [&](const fw::Window* w) {
    for (int language = 0; language < text::kLanguageCount; ++language) {
      const auto& row = app::CDialogLanguageManager::RowOf(language);
      if (w == dialog.GetDlgItem(row.radio)) return std::pair{language, 0};
      if (w == dialog.GetDlgItem(row.flag) || w == dialog.GetDlgItem(row.label)) return std::pair{language, 1};
    }
    return std::pair{-1, 0};
  };
  const auto expectNoHiddenNews = [&](const std::string& when) {
    for (const fw::AccessibleEventRecord& e : reader.Events()) {
      EXPECT_NE(rowOf(e.window).second, 1) << when << ": " << e.type << " of hidden '" << e.name << "'";
    }
  };
  expectNoHiddenNews("opening");
  for (int step = 0; step < 4; ++step) {
    fw::Window* from = fw::Window::GetFocus();
    ASSERT_EQ(rowOf(from).second, 0);
    // Drops the events of earlier steps, so each check sees only what this one arrow caused.
    reader.ClearEvents();
    fw::PressKey(*from, fw::VK_DOWN);
    fw::Application::ProcessPendingMessages();
    fw::Window* to = fw::Window::GetFocus();
    ASSERT_NE(to, from);
    const int reached = rowOf(to).first;
    ASSERT_GE(reached, 0);
    // The arrow must move the choice along with the focus, not the focus alone.
    ASSERT_EQ(dialog.m_nLanguage, reached);
    const std::string when = "Down to " + text::GetLanguageName(reached, reached);
    expectNoHiddenNews(when);
    bool said = false;
    for (const fw::AccessibleEventRecord& e : reader.Events()) {
      // Either event will do, as long as it comes from the button reached and carries the
      // language's name in that language; the |= keeps an earlier match.
      said |= e.window == to && (e.type == "focus" || e.type == "name changed") &&
              e.name == text::GetLanguageName(reached, reached);
      // Renames of other controls, such as the group or OK, may be told; only those of the other
      // radio buttons are refused.
      if (e.type == "name changed" && e.window != to) {
        EXPECT_NE(e.role, "radio button") << when << ": a rename of '" << e.name << "' told";
      }
    }
    EXPECT_TRUE(said) << when;
  }
  dialog.DestroyWindow();
}

// A language chosen in the dialog re-dresses the captions, the panel and the status line at once,
// and reaches the settings file when the window closes.
TEST_F(ChromeTest, ChosenLanguageRedressesTheWindowAndIsSavedOnClose) {
  fw::ModalScript script;
  script.Do([&](fw::Dialog& d) {
    ClickIn(d, app::CDialogLanguageManager::RowOf(kDutch).label);
    ClickIn(d, fw::IDOK);
  });
  ASSERT_TRUE(fw::Click(W().m_staticLanguageFlag));
  EXPECT_EQ(W().m_nLanguage, kDutch);
  EXPECT_EQ(W().m_btnNext.GetWindowText(), text::GetNextButtonText(kDutch));
  // Navigation buttons count from 0 and pages from 1, so button 0 carries the title of page 1.
  EXPECT_EQ(W().m_btnNavigation[0].GetWindowText(), text::GetPageTitleText(1, kDutch));
  EXPECT_EQ(W().m_staticDeviceLine1.GetWindowText(), "GEEN apparaat");
  EXPECT_EQ(W().m_staticStatusText.GetWindowText(), text::GetPageInstructionText(1, 0, kDutch));
  EXPECT_EQ(W().m_staticLanguageFlag.GetBitmap().ResourceId(), 291);

  ASSERT_TRUE(fw::Click(W().m_btnClose));
  // A missing settings file becomes an empty text, which makes this check fail instead of reading
  // an empty optional. The file is looked at only after the window is closed, as that is when it
  // is written.
  EXPECT_NE(SettingsFile().value_or("").find("keyManagerLanguage=Dutch\r\n"), std::string::npos);
}

TEST_F(ChromeTest, SameChoiceChangesNothingAndTheUpdatePageReadsItsListAgain) {
  // Never shown: it serves only to carry a choice equal to the window's own into
  // ApplyLanguageChoice.
  app::CDialogLanguageManager same;
  same.m_nLanguage = W().m_nLanguage;
  same.m_bApplyToFirmwareLanguage = W().m_bApplyToFirmwareLanguage;
  // A marker text: any rewording of the captions would overwrite it.
  W().m_btnNext.SetWindowText("untouched");
  W().ApplyLanguageChoice(same);
  EXPECT_EQ(W().m_btnNext.GetWindowText(), "untouched");

  // Page 3 with voice-prompt variants listed: the list goes and the server's list is read again
  // soon, without a second offer of newer firmware.
  Recognise(W());
  W().GoToPage(3);
  // Stops the fetch under way, so that it does not interfere with the list prepared by hand below.
  W().m_dlgFirmwareUpdate.m_serverFetch.Cancel();
  auto* prompts = W().m_dlgFirmwareUpdate.Control<fw::ComboBox>(firmware::IDC_FIRMWARE_VOICE_PROMPT);
  ASSERT_NE(prompts, nullptr);
  // Gives the list an entry, so that a count of 0 later proves it was emptied.
  prompts->AddString("English");
  // With the timer off beforehand, finding it armed later shows that the language change armed it.
  W().m_dlgFirmwareUpdate.KillTimer(firmware::TIMER_FIRMWARE_LIST);
  // Set to true first, so that the false expected below can only come from the language change.
  firmware::g_bOfferNewerFirmware = true;
  app::CDialogLanguageManager german;
  german.m_nLanguage = kGerman;
  german.m_bApplyToFirmwareLanguage = true;
  W().ApplyLanguageChoice(german);
  EXPECT_EQ(W().m_nLanguage, kGerman);
  EXPECT_EQ(prompts->GetCount(), 0);
  EXPECT_FALSE(firmware::g_bOfferNewerFirmware);
  EXPECT_TRUE(W().m_dlgFirmwareUpdate.IsTimerArmed(firmware::TIMER_FIRMWARE_LIST));
  EXPECT_EQ(W().m_dlgFirmwareUpdate.TimerInterval(firmware::TIMER_FIRMWARE_LIST), 10u);
  W().m_dlgFirmwareUpdate.KillTimer(firmware::TIMER_FIRMWARE_LIST);
  // This global outlives the test, so it is put back to true for the tests that follow.
  firmware::g_bOfferNewerFirmware = true;
}

}  // namespace
}  // namespace testing_app
