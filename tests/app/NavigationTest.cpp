/*
 * Checks what the main window's frame shows and how it moves between pages. The tests write the
 * window's state into its members and call RefreshControls, which brings buttons, tabs and
 * captions into line with them, then compare the controls. One table-driven test turns each frame
 * into a short string of letters, idle and again busy, while the others press buttons and keys and
 * follow the page, the focus and the list of settings pages. A busy hold lasts as long as the
 * object HoldBusy returned, so its scope decides when the window is idle again.
 */
#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/UpdaterDlg.h"
#include "framework/AccessibleTree.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "framework/Font.h"
#include "framework/painting/BitmapAccess.h"
#include "localization/MainWindowTexts.h"
#include "localization/SharedTexts.h"
#include "MainWindowFixture.h"

namespace {

using app::CUpdaterDlg;

// Adds nothing to its base; it gives these tests a suite of their own, with the window started
// without the fake page 5 that FrameStatesTest puts in.
class NavigationTest : public testing_app::StartedMainWindowTest {};

// One state of the window and what the frame shows for it when idle.
struct FrameCase {
  const char* name;
  // 1 to 7. Pages 5, 6 and 7 are all settings pages and share the fifth navigation button.
  int page;
  int target = 0x4D10;
  int usbStatus = 0x4D21;  // 0x8000 and above: DFU mode
  bool recognised = true;
  // Only the text of the box counts here: the path the cases use is never created as a file, yet
  // it is enough to enable ACTION.
  const char* firmwareFile = "";  // page 3's firmware-file box
  bool archiveFound = false;      // page 4
  bool edited = false;            // page 5
  int kindCount = 0;              // the archive's kinds on page 4, the product's on pages 5 to 7
  // Places from kindCount on are filled with 0.
  std::array<int, 3> kinds{};
  // An index into kinds, not a kind: 1 with kinds {1, 2, 3} means kind 2.
  int selected = 0;
  bool listOpen = false;
  // Per control E enabled and shown, D disabled and shown, e enabled and hidden, d disabled and
  // hidden, in the order 1007-1011 BACK NEXT ACTION 1020 1024 1025-1027 1171.
  const char* states = "";
  // Compared in every case, so each case has to give it, unlike the three captions below, which
  // are skipped when null.
  const char* next = "";
  const char* action = nullptr;  // nullptr: the page leaves the caption alone
  // With two kinds the tabs name both in order, and the tab of the kind on show is disabled. With
  // three, the first tab names the selected kind and the second reads "More...": kinds {1, 2, 3}
  // with selected 2 gives "FM Radio" and "More...".
  const char* firstTab = nullptr;
  const char* secondTab = nullptr;
};

// The blanks are part of the caption and are compared too.
constexpr const char* kNext = "NEXT        >  ";
constexpr const char* kNewDevice = "NEW DEVICE  >  ";

// The same frame while busy: every button refuses but keeps its visibility; tabs and list hide.
std::string BusyStates(std::string idle) {
  // Enabled letters turn into their disabled partners and the case of the letter, which stands for
  // visibility, stays.
  for (char& c : idle) {
    if (c == 'E') c = 'D';
    if (c == 'e') c = 'd';
  }
  // The last four characters are the two tabs, a blank and the list, so "EEEEE E E D d d DE E"
  // ends up as "DDDDD D D D d d dd d". The string must have at least four characters, or the
  // position wraps round and replace throws.
  return idle.replace(idle.size() - 4, 4, "dd d");
}

// Started with a page 5 whose edits each case declares.
class FrameStatesTest : public testing_app::StartedMainWindowTest {
 protected:
  // Calls the SetUp of MainWindowTest directly, passing over the one of StartedMainWindowTest,
  // because the window has to be started here with the fake already among its pages.
  void SetUp() override {
    MainWindowTest::SetUp();
    auto setting = std::make_unique<testing_app::FakeDeviceSetting>();
    // The plain pointer must be taken before the move below, which hands the fake to the pages and
    // leaves the unique_ptr empty.
    setting_ = setting.get();
    CUpdaterDlg::Pages pages;
    pages.deviceSetting = std::move(setting);
    StartWithEveryPage(std::move(pages));
  }

  // Brings the window to the state of one case without refreshing the controls; the caller does
  // that. The ASSERT leaves only this function, so the caller must also look at HasFatalFailure.
  void Arrange(const FrameCase& c) {
    // The list and the edits of the case before are cleared first, as navigation is refused while
    // the list is open.
    W().m_bPageListOpen = false;
    setting_->unsaved = 0;
    Recognise(W(), 0x5040);  // a product with every settings page
    W().GoToPage(c.page);
    ASSERT_EQ(W().m_nCurrentPage, c.page);
    // The case's device values come after GoToPage, since going to page 1 or 2 forgets the device;
    // set earlier, "page 2, device recognised" would lose its recognition.
    W().m_nDeviceTarget = c.target;
    W().m_nUsbStatus = c.usbStatus;
    W().m_bDeviceRecognized = c.recognised;
    W().m_dlgFirmwareUpdate.GetDlgItem(firmware::IDC_FIRMWARE_IMAGE_PATH)->SetWindowText(c.firmwareFile);
    W().m_dlgFirmwareRestore.m_job.m_bFound = c.archiveFound;
    setting_->unsaved = c.edited;
    // Page 4 keeps its own count, kinds and selection, taken from the archive, apart from those
    // the window keeps for the product.
    if (c.page == 4) {
      W().m_dlgFirmwareRestore.m_nSettingsPageCount = c.kindCount;
      W().m_dlgFirmwareRestore.m_anSettingsPages = c.kinds;
      W().m_dlgFirmwareRestore.m_nSettingsPageSel = c.selected;
    } else {
      W().m_nSettingsPageCount = c.kindCount;
      W().m_anSettingsPages = c.kinds;
      W().m_nSettingsPageSel = c.selected;
    }
    // Set last, once the navigation is done.
    W().m_bPageListOpen = c.listOpen;
  }

  // Writes the frame as letters in the order of FrameCase::states. Page 3 without a file gives
  // "EEEEE E E D d E dd d": ACTION is shown but disabled, the update shortcut hidden, the restore
  // shortcut usable.
  std::string States() {
    const auto code = [&](int id) {
      return Visible(id) ? (Enabled(id) ? 'E' : 'D') : (Enabled(id) ? 'e' : 'd');
    };
    std::string out;
    // Relies on the ids of the five navigation buttons following one another.
    for (int id = app::IDC_NAV_WELCOME; id <= app::IDC_NAV_DEVICE_SETTING; ++id) out += code(id);
    for (int id : {app::IDC_BACK, app::IDC_NEXT, app::IDC_ACTION, app::IDC_UPDATE_SHORTCUT,
                   app::IDC_RESTORE_SHORTCUT}) {
      out += ' ';
      out += code(id);
    }
    // The string stands on the left, so every character is appended to it; two characters added to
    // each other would make a number.
    return out + ' ' + code(app::IDC_TAB_FIRST) + code(app::IDC_TAB_SECOND) + ' ' + code(app::IDC_PAGE_LIST);
  }

  std::string Caption(int id) { return Item(id).GetWindowText(); }

  // Called for the idle and the busy frame alike: being busy changes no caption and releases no
  // navigation button.
  void ExpectCaptions(const FrameCase& c) {
    EXPECT_EQ(Caption(app::IDC_NEXT), c.next);
    if (c.action) {
      EXPECT_EQ(Caption(app::IDC_ACTION), c.action);
    }
    if (c.firstTab) {
      EXPECT_EQ(Caption(app::IDC_TAB_FIRST), c.firstTab);
    }
    if (c.secondTab) {
      EXPECT_EQ(Caption(app::IDC_TAB_SECOND), c.secondTab);
    }
    EXPECT_EQ(Caption(app::IDC_BACK), "  <       BACK");
    EXPECT_EQ(Caption(app::IDC_UPDATE_SHORTCUT), "  <  FIRMWARE UPDATE");
    EXPECT_EQ(Caption(app::IDC_RESTORE_SHORTCUT), "FIRMWARE RESTORE  >  ");
    const char* titles[] = {"WELCOME", "DEVICE RECOGNITION", "FIRMWARE UPDATE", "FIRMWARE RESTORE", "DEVICE SETTING"};
    // Page 3 gives index 2; pages 5, 6 and 7 all give 4, the DEVICE SETTING button. Exactly that
    // one must be pushed in.
    const size_t pushed = static_cast<size_t>(std::min(c.page, 5) - 1);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(W().m_btnNavigation[i].GetWindowText(), titles[i]);
      EXPECT_EQ(W().m_btnNavigation[i].GetState(), i == pushed) << "navigation button " << i;
    }
  }

  // About and close, the status button, and the progress bar with its labels, which share their
  // place with the update page's instructions.
  void ExpectFixedControls(bool busy, int progress) {
    // A negative progress means that no progress is shown, so the bar and both labels must be
    // hidden.
    EXPECT_EQ(Enabled(app::IDC_ABOUT), !busy);
    EXPECT_EQ(Enabled(app::IDC_CLOSE), !busy);
    EXPECT_FALSE(Enabled(app::IDC_SHOW_STATUS));
    EXPECT_FALSE(Visible(app::IDC_SHOW_STATUS));
    for (int id : {app::IDC_PROGRESS, app::IDC_PERCENT_SIGN, app::IDC_PERCENT_NUMBER}) {
      EXPECT_EQ(Visible(id), progress >= 0) << id;
    }
    if (progress >= 0) {
      EXPECT_EQ(W().m_progress.GetPos(), progress);
      EXPECT_EQ(Caption(app::IDC_PERCENT_NUMBER), std::to_string(progress));
    }
    const fw::Window* instructions = W().m_dlgFirmwareUpdate.GetDlgItem(firmware::IDC_FIRMWARE_INSTRUCTIONS);
    // On the other pages the state of the instructions is left unchecked.
    if (W().m_nCurrentPage == 3) {
      EXPECT_EQ(instructions->IsWindowVisible(), progress < 0);
    }
  }

  // Not owned: the fake belongs to the pages handed to the window in SetUp.
  testing_app::FakeDeviceSetting* setting_ = nullptr;
};

TEST_F(FrameStatesTest, EveryPageIdleAndBusy) {
  // 0xCD21 is 0x4D21 with 0x8000 added, hence DFU mode. There, as for a product without settings,
  // the fifth navigation button is disabled and NEXT reads NEW DEVICE, because no settings page
  // follows.
  const FrameCase cases[] = {
      {.name = "page 1", .page = 1, .states = "EDDDD D E d d d dd d", .next = kNext},
      {.name = "page 2, nothing recognised", .page = 2, .recognised = false,
       .states = "EEDDD E E d d d dd d", .next = kNext},
      {.name = "page 2, device recognised", .page = 2, .states = "EEEEE E E d d d dd d", .next = kNext},
      {.name = "page 3, no firmware file", .page = 3, .states = "EEEEE E E D d E dd d", .next = kNext,
       .action = "UPDATE"},
      {.name = "page 3, firmware file chosen", .page = 3, .firmwareFile = "/tmp/a.dfu",
       .states = "EEEEE E E E d E dd d", .next = kNext, .action = "UPDATE"},
      {.name = "page 3, DFU mode", .page = 3, .usbStatus = 0xCD21, .firmwareFile = "/tmp/a.dfu",
       .states = "EEEED E E E d E dd d", .next = kNewDevice, .action = "UPDATE"},
      {.name = "page 3, product without settings", .page = 3, .target = 0x3020, .usbStatus = 0x3020,
       .states = "EEEED E E D d E dd d", .next = kNewDevice, .action = "UPDATE"},
      {.name = "page 4, archive not found: its kinds are named but no tab shows", .page = 4, .kindCount = 2,
       .kinds = {1, 2, 0}, .states = "EEEEE E E D E d dd d", .next = kNext, .action = "RESTORE",
       .firstTab = "Basic", .secondTab = "Speed Dial"},
      {.name = "page 4, two archive kinds", .page = 4, .archiveFound = true, .kindCount = 2, .kinds = {1, 2, 0},
       .states = "EEEEE E E E E d DE d", .next = kNext, .action = "RESTORE", .firstTab = "Basic",
       .secondTab = "Speed Dial"},
      {.name = "page 4, three archive kinds, the second listed", .page = 4, .archiveFound = true, .kindCount = 3,
       .kinds = {1, 2, 3}, .selected = 1, .states = "EEEEE E E E E d DE d", .next = kNext, .action = "RESTORE",
       .firstTab = "Speed Dial", .secondTab = "More..."},
      {.name = "page 4, DFU mode", .page = 4, .usbStatus = 0xCD21, .archiveFound = true,
       .states = "EEEED E E E E d dd d", .next = kNewDevice, .action = "RESTORE"},
      {.name = "page 4, product without settings", .page = 4, .target = 0x5345, .usbStatus = 0x5345,
       .states = "EEEED E E D E d dd d", .next = kNewDevice, .action = "RESTORE"},
      {.name = "page 5, nothing edited, one kind", .page = 5, .kindCount = 1, .kinds = {1, 0, 0},
       .states = "EEEEE E E D d d dd d", .next = kNewDevice, .action = "SAVE"},
      {.name = "page 5, edited, two kinds", .page = 5, .edited = true, .kindCount = 2, .kinds = {1, 2, 0},
       .states = "EEEEE E E E d d DE d", .next = kNewDevice, .action = "SAVE", .firstTab = "Basic",
       .secondTab = "Speed Dial"},
      {.name = "page 7, two kinds, the second shown", .page = 7, .kindCount = 2, .kinds = {1, 2, 0},
       .selected = 1, .states = "EEEEE E E D d d ED d", .next = kNewDevice, .action = "SAVE",
       .firstTab = "Basic", .secondTab = "Speed Dial"},
      {.name = "page 6, three kinds", .page = 6, .kindCount = 3, .kinds = {1, 2, 3}, .selected = 2,
       .states = "EEEEE E E D d d DE d", .next = kNewDevice, .action = "SAVE", .firstTab = "FM Radio",
       .secondTab = "More..."},
      {.name = "page 6, three kinds, list open", .page = 6, .kindCount = 3, .kinds = {1, 2, 3}, .selected = 2,
       .listOpen = true, .states = "EEEEE E E D d d DE E", .next = kNewDevice, .action = "SAVE",
       .firstTab = "FM Radio", .secondTab = "More..."},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c);
    if (HasFatalFailure()) return;
    // What the page waits for from the update server is not what its frame is about.
    W().PageWindow(W().m_nCurrentPage)->DropServerWait();
    ASSERT_FALSE(W().m_bBusy);
    // The case before left 25 here.
    W().m_nProgress = -1;
    W().RefreshControls();
    EXPECT_EQ(States(), c.states) << "idle";
    ExpectCaptions(c);
    ExpectFixedControls(false, -1);

    // Released at the end of the loop body, so the next case starts idle.
    pages::BusyHold busy = W().HoldBusy();
    W().m_nProgress = 25;
    W().RefreshControls();
    EXPECT_EQ(States(), BusyStates(c.states)) << "busy";
    ExpectCaptions(c);
    ExpectFixedControls(true, 25);
  }
}

TEST_F(NavigationTest, BusyDisablesEveryFrameButtonAndKeepsVisibility) {
  const pages::BusyHold busy = W().HoldBusy();
  W().m_nProgress = 40;
  W().RefreshControls();
  for (int id : {app::IDC_NAV_WELCOME, app::IDC_BACK, app::IDC_NEXT, app::IDC_ABOUT, app::IDC_CLOSE}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_TRUE(Visible(app::IDC_NEXT));
  // ACTION is hidden on page 1 when idle too; being busy must not bring it out.
  EXPECT_FALSE(Visible(app::IDC_ACTION));
  EXPECT_TRUE(Visible(app::IDC_PROGRESS));
  EXPECT_EQ(Item(app::IDC_PERCENT_NUMBER).GetWindowText(), "40");
  // Refused while busy.
  Press(app::IDC_NEXT);
  EXPECT_EQ(W().m_nCurrentPage, 1);
}

TEST_F(NavigationTest, NextOnFirstPageTargetsTheEditionProductAndRecognitionFindsNothingOnAnEmptyBus) {
  // A different product is set first, so that the 0x4D10 below can only come from pressing NEXT.
  W().m_nDeviceTarget = 0x4D21;
  Press(app::IDC_NEXT);
  EXPECT_EQ(W().m_nDeviceTarget, 0x4D10);
  ASSERT_EQ(W().m_nCurrentPage, 2);
  EXPECT_TRUE(Enabled(app::IDC_BACK));
  EXPECT_FALSE(Enabled(app::IDC_NAV_FIRMWARE_UPDATE));
  EXPECT_FALSE(Visible(app::IDC_ACTION));

  // On page 2 NEXT has to recognise a device before it goes on; with none found the window stays
  // where it is.
  Press(app::IDC_NEXT);
  EXPECT_EQ(W().m_nCurrentPage, 2);
  EXPECT_FALSE(W().m_bDeviceRecognized);

  Press(app::IDC_BACK);
  EXPECT_EQ(W().m_nCurrentPage, 1);
}

TEST_F(NavigationTest, TwoSettingsKindsShowTwoTabsAndThreeOpenTheList) {
  W().m_nDeviceTarget = 0x5040;
  W().m_bDeviceRecognized = true;
  W().m_nSettingsPageCount = 2;
  // Kind 1 is shown on page 5, kind 2 on page 7 and kind 3 on page 6, so the order of the kinds is
  // not that of the page numbers.
  W().m_anSettingsPages = {1, 2, 0};
  W().GoToDeviceSettingPage(false);
  W().RefreshControls();
  EXPECT_EQ(Item(app::IDC_TAB_FIRST).GetWindowText(), "Basic");
  EXPECT_EQ(Item(app::IDC_TAB_SECOND).GetWindowText(), "Speed Dial");
  EXPECT_FALSE(Enabled(app::IDC_TAB_FIRST));
  EXPECT_TRUE(Enabled(app::IDC_TAB_SECOND));
  Press(app::IDC_TAB_SECOND);
  W().RefreshControls();
  EXPECT_EQ(W().m_nCurrentPage, 7);
  EXPECT_TRUE(Enabled(app::IDC_TAB_FIRST));
  EXPECT_FALSE(Enabled(app::IDC_TAB_SECOND));

  W().m_nSettingsPageCount = 3;
  W().m_anSettingsPages = {1, 2, 3};
  // The second tab has just led to the second kind; back to the first, so that page 5 is shown
  // again.
  W().m_nSettingsPageSel = 0;
  W().GoToDeviceSettingPage(false);
  W().RefreshControls();
  EXPECT_EQ(Item(app::IDC_TAB_SECOND).GetWindowText(), "More...");
  const fw::Dialog& page = W().m_dlgDeviceSetting;
  // Taken before the list opens, because opening it hides the page's dialog and leaves only the
  // picture to compare with.
  const fw::Bitmap pageShown = fw::Bitmap::FromWindow(page, page.GetClientRect());
  Press(app::IDC_TAB_SECOND);
  EXPECT_TRUE(W().m_bPageListOpen);
  // Under the list the page stays as it showed, a still picture in its frame.
  const fw::Bitmap still =
      W().m_staticPageFrame.GetBitmap().Copy(fw::Rect::FromXYWH(0, 0, pageShown.Width(), pageShown.Height()));
  EXPECT_TRUE(fw::detail::ImageOf(still) == fw::detail::ImageOf(pageShown));
  EXPECT_TRUE(Visible(app::IDC_PAGE_LIST));
  EXPECT_EQ(W().m_listPages.GetCount(), 3);
  EXPECT_EQ(W().m_listPages.GetCurSel(), 0);
  EXPECT_FALSE(W().m_dlgDeviceSetting.IsWindowVisible());
  // Navigation is refused while the list is open; a click elsewhere closes it.
  Press(app::IDC_NAV_WELCOME);
  EXPECT_EQ(W().m_nCurrentPage, 5);
  // The click is aimed at NEXT, outside the list. True from PreTranslateMessage says it was taken
  // there, so it closes the list instead of pressing NEXT.
  fw::Msg click;
  click.kind = fw::MsgKind::LButtonDown;
  click.target = &W().m_btnNext;
  EXPECT_TRUE(W().PreTranslateMessage(click));
  EXPECT_FALSE(W().m_bPageListOpen);
  EXPECT_TRUE(W().m_dlgDeviceSetting.IsWindowVisible());

  // A choice in the list goes to the page of that kind.
  Press(app::IDC_TAB_SECOND);
  // The selection and its notification are made separately here. Index 2 is kind 3, which lives on
  // page 6.
  W().m_listPages.SetCurSel(2);
  W().SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_PAGE_LIST, fw::LBN_SELCHANGE), 0);
  EXPECT_FALSE(W().m_bPageListOpen);
  EXPECT_EQ(W().m_nCurrentPage, 6);
  EXPECT_EQ(W().m_nSettingsPageSel, 2);
}

// The list of three kinds of settings page by keys: "More..." opens it with the focus in it; Up and
// Down move its highlight and choose nothing, Return or space choose, Escape (or the focus gone on
// by Tab) closes it with nothing chosen; a click on a page still chooses it at once.
TEST_F(NavigationTest, TheListOfSettingsPagesChoosesByReturnOrSpaceNeverByAnArrow) {
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, int>> moves;  // in the list opened on Basic: a key, the highlight after it
    unsigned last;                                // the key that closes the list
    int page;                                     // on show afterwards
    const char* focus;                            // where the focus is afterwards: "More", "page", "on"
  };
  // The highlight stops at the last line, as Down after End stays at 2, and a letter does not move
  // it: F leaves it at 1 although "FM Radio" is in the list. Choosing the page already on show
  // counts as no change, so the focus returns to "More...".
  const Case cases[] = {
      {"Down, Return", {{fw::VK_DOWN, 1}}, fw::VK_RETURN, 7, "page"},
      {"Down, Down, space", {{fw::VK_DOWN, 1}, {fw::VK_DOWN, 2}}, fw::VK_SPACE, 6, "page"},
      {"End, Down, Up, Return", {{fw::VK_END, 2}, {fw::VK_DOWN, 2}, {fw::VK_UP, 1}}, fw::VK_RETURN, 7, "page"},
      {"Down, F, Escape", {{fw::VK_DOWN, 1}, {'F', 1}}, fw::VK_ESCAPE, 5, "More"},
      {"Return on the page on show", {}, fw::VK_RETURN, 5, "More"},
      {"Down, Tab", {{fw::VK_DOWN, 1}}, fw::VK_TAB, 5, "on"},
  };
  // Lets waiting messages run, so that the checks see the focus and highlight after the key has
  // taken effect.
  const auto settle = [] { fw::Application::ProcessMessagesFor(20); };
  // Puts everything back to page 5 with the first of three kinds selected, whatever page the case
  // before ended on, then opens the list by keyboard. Its ASSERT leaves only the lambda, hence the
  // check for a fatal failure in the loop.
  const auto open = [&] {
    Recognise(W(), 0x5040);
    W().m_nSettingsPageCount = 3;
    W().m_anSettingsPages = {1, 2, 3};
    W().m_nSettingsPageSel = 0;
    W().GoToDeviceSettingPage(false);
    W().RefreshControls();
    fw::PressKey(W(), fw::VK_MENU);  // the keyboard's focus marks show
    settle();
    // On to More... as Tab takes a keyboard user there.
    W().m_btnTabSecond.TakeFocus();
    settle();
    fw::AccessibleNode more = fw::AccessibleTree(W().m_btnTabSecond);
    EXPECT_TRUE(more.Has("expandable") && !more.Has("expanded")) << "More... reads as a closed drop-down's button";
    fw::PressKey(W().m_btnTabSecond, fw::VK_SPACE);
    settle();
    ASSERT_TRUE(W().m_bPageListOpen);
    EXPECT_TRUE(fw::AccessibleTree(W().m_btnTabSecond).Has("expanded"));
    EXPECT_EQ(fw::Window::GetFocus(), &W().m_listPages) << "the list has not the keys";
    EXPECT_EQ(W().m_listPages.GetCurSel(), 0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    if (HasFatalFailure()) return;
    for (const auto& [key, highlighted] : c.moves) {
      fw::PressKey(W().m_listPages, key);
      settle();
      // Until the last key the list must stay open over page 5, whatever is highlighted.
      EXPECT_TRUE(W().m_bPageListOpen) << "closed by key " << key;
      EXPECT_EQ(W().m_nCurrentPage, 5) << "chosen by key " << key;
      EXPECT_EQ(W().m_listPages.GetCurSel(), highlighted) << "after key " << key;
    }
    fw::PressKey(W().m_listPages, c.last);
    settle();
    EXPECT_FALSE(W().m_bPageListOpen);
    EXPECT_FALSE(Visible(app::IDC_PAGE_LIST));
    EXPECT_EQ(W().m_nCurrentPage, c.page);
    EXPECT_TRUE(W().PageWindow(c.page)->IsWindowVisible());
    EXPECT_FALSE(fw::AccessibleTree(W().m_btnTabSecond).Has("expanded"));
    const fw::Window* focus = fw::Window::GetFocus();
    // The checks below read through this pointer, so the test cannot go on without a focused
    // window.
    ASSERT_NE(focus, nullptr);
    // Made a string so that the text is compared and not the address of the literal.
    if (std::string(c.focus) == "More") {
      EXPECT_EQ(focus, &W().m_btnTabSecond) << "focus on control " << focus->GetDlgCtrlID();
    } else if (std::string(c.focus) == "page") {
      EXPECT_TRUE(focus->IsDescendantOf(W().PageWindow(c.page))) << "focus on control " << focus->GetDlgCtrlID();
    } else {
      // Tab moves the focus past both: neither back to "More..." nor into the page.
      EXPECT_NE(focus, &W().m_btnTabSecond);
      EXPECT_FALSE(focus->IsDescendantOf(W().PageWindow(c.page))) << "focus on control " << focus->GetDlgCtrlID();
    }
  }
  // The mouse's choice comes at once, as it always did.
  open();
  ASSERT_TRUE(W().m_listPages.SelectAsUser(2));
  EXPECT_FALSE(W().m_bPageListOpen);
  EXPECT_EQ(W().m_nCurrentPage, 6);
}

TEST_F(NavigationTest, FrenchAndGermanShrinkTheirLongestNavigationCaptions) {
  const auto heights = [&] {
    std::array<int, 5> h{};
    for (size_t i = 0; i < 5; ++i) h[i] = W().m_btnNavigation[i].GetFont().Height();
    return h;
  };
  // Taken in the starting language, where all five captions have one size, as the measure for the
  // other two.
  W().UpdateFonts();
  const int normal = heights()[0];
  for (int h : heights()) EXPECT_EQ(h, normal);

  W().m_nLanguage = 1;
  W().UpdateFonts();
  W().RefreshControls();
  // Font heights are negative here in the Windows manner, so adding 1 makes the font smaller: -13
  // would become -12. In French that concerns the second and fourth captions.
  EXPECT_EQ(heights(), (std::array<int, 5>{normal, normal + 1, normal, normal + 1, normal}));
  EXPECT_EQ(Item(app::IDC_NEXT).GetWindowText(), "SUIVANT        >  ");

  W().m_nLanguage = 2;
  W().UpdateFonts();
  // The two captions made smaller for French are back at the normal height: each update starts
  // from the normal size and does not add to the last one.
  EXPECT_EQ(heights(), (std::array<int, 5>{normal, normal, normal, normal, normal + 1}));
}

}  // namespace
