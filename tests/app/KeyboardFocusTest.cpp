// The main window's keyboard focus: never lost on a page change, a disabled or hidden control or a
// dialog's close; the flag reached by Tab; dialogs tied to the window and titled; focus marks shown
// once the keyboard is used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SimHidHeadset.h"
#include "app/AboutDlg.h"
#include "controls/BitmapButton.h"
#include "controls/DialogMessageBox.h"
#include "controls/grid/CellCheckBox.h"
#include "controls/grid/CellComboBox.h"
#include "controls/grid/CellPushButton.h"
#include "controls/grid/ConfigListCtrl.h"
#include "controls/grid/PopUpScrollList.h"
#include "device/ModelNames.h"
#include "firmware/formats/SettingsArchive.h"
#include "firmware/update/DialogFirmwareUpdate.h"
#include "firmware/update/DialogNewUpdateFound.h"
#include "framework/AccessibleTree.h"
#include "framework/RecordingDeviceContext.h"
#include "framework/TestSeams.h"
#include "framework/toolkit/Host.h"
#include "io/AtomicFile.h"
#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "resources/DialogTemplates.h"

namespace testing_app {
namespace {

using app::CUpdaterDlg;

constexpr int kFrench = 1;

class KeyboardFocusTest : public StartedMainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    StartWithEveryPage();
    Settle();
  }

  // The moment's messages, then what they posted in turn however slow the machine: a focus move is
  // told once the window has drawn it, two posts later.
  static void Settle() {
    fw::Application::ProcessMessagesFor(20);
    for (int round = 0; round < 3; ++round) fw::Application::ProcessPendingMessages();
  }

  // On `page` with a recognised device, idle.
  void Arrive(int page) {
    Recognise(W());
    W().GoToPage(page);
    Recognise(W());
    W().RefreshControls();
    FinishWaits(page);
    ASSERT_EQ(ShownPage(W()), page);
  }

  // What `page` starts (a fetch after a moment) ends once its timers have ticked.
  void FinishWaits(int page) {
    pages::CWizardPage& shown = *W().PageWindow(page);
    for (int round = 0; round < 5 && !shown.ArmedTimers().empty(); ++round) {
      for (unsigned id : shown.ArmedTimers()) shown.FireTimer(id);
      ASSERT_TRUE(AwaitServer(shown));
    }
    Settle();
  }

  // The focus is on a control of the main window that the user can see and use.
  void ExpectSensibleFocus() {
    fw::Window* focus = fw::Window::GetFocus();
    ASSERT_NE(focus, nullptr) << "the focus is nowhere";
    EXPECT_TRUE(focus->IsDescendantOf(&W())) << "focus on control " << focus->GetDlgCtrlID();
    EXPECT_EQ(dynamic_cast<fw::Dialog*>(focus), nullptr) << "focus on the background of a page or the window";
    EXPECT_TRUE(focus->IsShownInTree()) << "focus on hidden control " << focus->GetDlgCtrlID();
    EXPECT_TRUE(focus->IsWindowEnabled()) << "focus on disabled control " << focus->GetDlgCtrlID();
    EXPECT_GT(focus->GetClientRect().Width() * focus->GetClientRect().Height(), 0)
        << "focus on control " << focus->GetDlgCtrlID() << " of no size";
    if (const auto* grid = dynamic_cast<controls::CConfigListCtrl*>(focus); grid && W().KeyboardCuesShown()) {
      EXPECT_NE(grid->GetActiveCell(), nullptr) << "a keyboard user's focus on the grid alone, on no cell";
    }
  }

  // While busy, the window itself may hold the focus: the toolkit passed it on to page 3's
  // read-only path of the image, which a screen reader read whole.
  void ExpectSensibleFocusWhileBusy() {
    if (W().m_bBusy && fw::Window::GetFocus() == &W()) return;
    ExpectSensibleFocus();
  }

  void ShowCues() { fw::PressKey(W(), fw::VK_MENU); }

  // What a screen reader last heard take the focus; nullptr for nothing.
  static const fw::AccessibleEventRecord* LastFocusHeard(const fw::ScopedAccessibility& reader) {
    const fw::AccessibleEventRecord* last = nullptr;
    for (const fw::AccessibleEventRecord& e : reader.Events()) {
      if (e.type == "focus") last = &e;
    }
    return last;
  }

  // Page 5 with the grid of the product the demo shows one for, at its defaults; a keyboard
  // user's focus on the grid.
  controls::CConfigListCtrl& EnterGrid() {
    Arrive(5);
    Recognise(W(), 0x6010);
    device::CDeviceSettings& device = W().m_deviceSettings;
    device.SetDefaults(0x6010, 1, 2);
    device.m_nProductId = 0x6010;
    device.m_nVersionMajor = 1;
    device.m_nVersionMinor = 2;
    W().m_dlgDeviceSetting.m_editedSettings.CopyFrom(device, true);
    W().GoToDeviceSettingPage(true);
    Settle();
    controls::CConfigListCtrl& grid = W().m_dlgDeviceSetting.m_gridSettings;
    ShowCues();
    grid.TakeFocus();
    Settle();
    return grid;
  }

  // The keys of the grid's enabled cells of a kind, row by row.
  static std::vector<uint32_t> EnabledCells(const controls::CConfigListCtrl& grid,
                                            const std::function<bool(controls::CCellCtrl*)>& kind) {
    std::vector<uint32_t> keys;
    for (int row = 0; row < grid.GetItemCount(); ++row) {
      for (int column = 0; column < grid.GetColumnCount(); ++column) {
        controls::CCellCtrl* cell = grid.GetCell(row, column);
        if (cell && !(cell->GetStyle() & controls::CELL_STYLE_DISABLED) && kind(cell)) {
          keys.push_back(controls::CConfigListCtrl::MakeKey(row, column));
        }
      }
    }
    return keys;
  }

  // Page 5's first help button the user can reach.
  static fw::Window& FirstHelpButton(CUpdaterDlg& w) {
    for (fw::Window* child : w.m_dlgDeviceSetting.GetChildren()) {
      const bool help = dynamic_cast<controls::CBitmapButton*>(child) != nullptr;
      if (help && child->IsShownInTree() && child->IsWindowEnabled()) return *child;
    }
    ADD_FAILURE() << "no help button on page 5";
    return w.m_btnAbout;
  }

  // Page 5's grid of the demo's grid headset with a check cell toggled by space, and the focus on
  // SAVE, as Tab takes a keyboard user there.
  void ChangeACellAndGoToSave() {
    // The demo's grid headset, which keeps what is written to it; it outlives the bus's use of it.
    static sim::SimHidHeadset headset;
    headset.version = {1, 2, 0, 0, 0};
    W().m_hHidDevice = hid_.Open(headset.AttachTo(hid_, 0x6010));
    ASSERT_TRUE(W().m_hHidDevice);
    controls::CConfigListCtrl& grid = EnterGrid();
    int row = 0;
    while (row < grid.GetItemCount() && (!dynamic_cast<controls::CCellCheckBox*>(grid.GetCell(row, 2)) ||
                                         (grid.GetCell(row, 2)->GetStyle() & controls::CELL_STYLE_DISABLED))) {
      ++row;
    }
    ASSERT_LT(row, grid.GetItemCount()) << "no check cell to toggle";
    grid.ActivateCell(controls::CConfigListCtrl::MakeKey(row, 2));
    fw::PressKey(grid, fw::VK_SPACE);
    Settle();
    fw::Window& save = W().m_btnAction;
    ASSERT_TRUE(save.IsWindowEnabled()) << "SAVE refuses a change";
    // Each key's release goes to where it went.
    save.TakeFocus();
    Settle();
    ASSERT_EQ(fw::Window::GetFocus(), &save);
  }

  // SAVE pressed by space; done once page 5 is back, idle.
  void Save() {
    fw::PressKey(W().m_btnAction, fw::VK_SPACE);
    Settle();
    FinishWaits(5);
  }
};

TEST_F(KeyboardFocusTest, EveryRouteToAnotherPageLeavesTheFocusOnAControlOfTheWindow) {
  struct Case {
    int from;
    int route;
    int to;
  };
  const Case cases[] = {
      {1, app::IDC_NEXT, 2},
      {2, app::IDC_BACK, 1},
      {3, app::IDC_RESTORE_SHORTCUT, 4},
      {4, app::IDC_UPDATE_SHORTCUT, 3},
      {1, app::IDC_NAV_WELCOME, 1},
      {3, app::IDC_NEXT, 5},
      {4, app::IDC_NEXT, 5},
      {5, app::IDC_BACK, 3},
      {2, app::IDC_NAV_FIRMWARE_RESTORE, 4},
      {3, app::IDC_NAV_DEVICE_SETTING, 5},
      {5, app::IDC_NAV_RECOGNITION, 2},
      {4, app::IDC_NAV_WELCOME, 1},
      {5, app::IDC_NAV_FIRMWARE_UPDATE, 3},
  };
  for (const bool keyboard : {false, true}) {
    if (keyboard) ShowCues();
    for (const Case& c : cases) {
      SCOPED_TRACE(text::Format("%s: page %d to %d by %d", keyboard ? "keyboard" : "mouse", c.from, c.to, c.route));
      Arrive(c.from);
      Item(c.route).TakeFocus();
      ASSERT_TRUE(fw::Click(Item(c.route)));
      Settle();
      ASSERT_EQ(ShownPage(W()), c.to);
      ExpectSensibleFocusWhileBusy();
      // A keyboard user goes on in the page that came, when it has a control to go to (page 2 has
      // none, page 4 none while it waits for the server).
      const fw::Window* focus = fw::Window::GetFocus();
      if (keyboard && focus && c.to != 2 && c.to != 4) {
        EXPECT_TRUE(focus->IsDescendantOf(W().PageWindow(c.to))) << "focus on control " << focus->GetDlgCtrlID();
      }
      // A keyboard user's focus on the flag or About only while the page's wait refuses everything
      // else (a mouse user's stays where it always went).
      FinishWaits(c.to);
      if (keyboard) {
        EXPECT_NE(fw::Window::GetFocus(), &W().m_staticLanguageFlag) << "the focus lands where nobody looks";
        EXPECT_NE(fw::Window::GetFocus(), &W().m_btnAbout) << "the focus lands where nobody looks";
        // Nor on a shortcut to another page that nobody pressed (WELCOME, the first of them).
        const int at = fw::Window::GetFocus() ? fw::Window::GetFocus()->GetDlgCtrlID() : 0;
        EXPECT_TRUE(at == c.route || at < app::IDC_NAV_WELCOME || at > app::IDC_NAV_DEVICE_SETTING) << at;
      }
    }
  }
}

TEST_F(KeyboardFocusTest, AFocusedButtonDisabledOrHiddenByTheWindowPassesTheFocusOn) {
  struct Case {
    const char* name;
    int page;
    int focused;
  };
  const Case cases[] = {
      {"NEXT on page 2", 2, app::IDC_NEXT},
      {"BACK on page 3", 3, app::IDC_BACK},
      {"a shortcut on page 3", 3, app::IDC_RESTORE_SHORTCUT},
      {"a shortcut on page 4", 4, app::IDC_UPDATE_SHORTCUT},
      {"NEXT on page 5", 5, app::IDC_NEXT},
      {"a page tab on page 5", 5, app::IDC_NAV_WELCOME},
  };
  ShowCues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrive(c.page);
    ASSERT_TRUE(Enabled(c.focused) && Visible(c.focused));
    Item(c.focused).TakeFocus();
    {
      // An update, a restore or a save under way: the frame's buttons refuse, the focused one too.
      pages::BusyHold hold = W().HoldBusy();
      W().RefreshControls();
      Settle();
      ASSERT_FALSE(Enabled(c.focused));
      ExpectSensibleFocusWhileBusy();
    }
    W().RefreshControls();
    Settle();
    ExpectSensibleFocus();
    EXPECT_EQ(fw::Window::GetFocus(), &Item(c.focused)) << "not back on the control that had it";

    Item(c.focused).TakeFocus();
    Item(c.focused).ShowWindow(false);
    Settle();
    ExpectSensibleFocus();
    Item(c.focused).ShowWindow(true);
  }
}

// RESTORE by keys: the window refuses everything while the job runs, passes through recognition
// and comes back to page 4, whose lookup refuses its controls a while longer. The focus had
// waited on the flag (or on a page tab, once the busy window took input again) and stayed there.
TEST_F(KeyboardFocusTest, AfterARestoreTheFocusIsBackOnRestore) {
  // An archive of the device's settings and its firmware on the server: RESTORE takes input once
  // page 4 has looked them up.
  const std::string model = device::GetModelName(0x4D10, true);
  device::CDeviceSettings archived;
  archived.SetDefaults(0x4D10, 1, 0);
  archived.m_nProductId = 0x4D10;
  archived.m_nVersionMajor = 1;
  archived.m_nVersionMinor = 0;
  ASSERT_TRUE(io::WriteFileAtomically(ImageFolder() + "/" + model + "." + firmware::kSettingsArchiveExtension,
                                      firmware::FormatSettingsArchive(archived, std::time(nullptr))));
  server_.Serve(firmware::kRevisionsListName, model + ": v1.0 : " + model + "_v1.0.img\n");
  ShowCues();
  for (const bool reader : {false, true})
  for (const bool idleBeforeThePageReturns : {false, true}) {
    SCOPED_TRACE(idleBeforeThePageReturns ? "idle before page 4 returns" : "busy until page 4 returns");
    SCOPED_TRACE(reader ? "a screen reader listens" : "no screen reader");
    std::optional<fw::ScopedAccessibility> listening;
    if (reader) listening.emplace();
    Arrive(4);
    fw::Window& restore = W().m_btnAction;
    ASSERT_TRUE(restore.IsWindowEnabled() && restore.IsShownInTree());
    restore.TakeFocus();
    Settle();
    {
      std::optional<pages::BusyHold> hold = W().HoldBusy();
      W().RefreshControls();
      Settle();
      ASSERT_NE(fw::Window::GetFocus(), &restore);
      W().GoToPage(2);
      Settle();
      if (idleBeforeThePageReturns) {
        hold.reset();
        W().RefreshControls();
        Settle();
      }
      Recognise(W());
      W().GoToPage(4);
      Settle();
    }
    W().RefreshControls();
    FinishWaits(4);
    ASSERT_TRUE(restore.IsWindowEnabled());
    ExpectSensibleFocus();
    EXPECT_EQ(fw::Window::GetFocus(), &restore) << "focus on control " << fw::Window::GetFocus()->GetDlgCtrlID();
  }
}

// With a screen reader or without, a keyboard user sees the same window once a duty is over: the
// button pressed has the focus back with its mark (with a reader it once came back unmarked).
TEST_F(KeyboardFocusTest, AfterADutyTheWindowLooksTheSameWithOrWithoutAReader) {
  std::vector<QImage> seen;
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a screen reader listens" : "no screen reader");
    std::optional<fw::ScopedAccessibility> listening;
    if (reader) listening.emplace();
    Arrive(3);
    fw::Window& next = W().m_btnNext;
    next.TakeFocus();
    Settle();
    {
      pages::BusyHold hold = W().HoldBusy();
      W().RefreshControls();
      Settle();
      W().ShowStatusMessage("Reading the list", false);
      Settle();
    }
    W().RefreshControls();
    Settle();
    seen.push_back(fw::detail::WidgetOf(&W())->grab().toImage());
  }
  EXPECT_TRUE(seen[0] == seen[1]) << "the window's pixels differ with a reader";
  // And so once the keyboard cues show.
  ShowCues();
  seen.clear();
  for (const bool reader : {false, true}) {
    std::optional<fw::ScopedAccessibility> listening;
    if (reader) listening.emplace();
    for (int presses = 0; presses < 40 && !W().m_btnNext.HasFocus(); ++presses) {
      fw::PressKey(*fw::Window::GetFocus(), fw::VK_TAB);
      Settle();
    }
    ASSERT_TRUE(W().m_btnNext.HasFocus());
    {
      pages::BusyHold hold = W().HoldBusy();
      W().RefreshControls();
      Settle();
    }
    W().RefreshControls();
    Settle();
    EXPECT_EQ(fw::Window::GetFocus(), &W().m_btnNext) << "focus on control " << fw::Window::GetFocus()->GetDlgCtrlID();
    seen.push_back(fw::detail::WidgetOf(&W())->grab().toImage());
  }
  EXPECT_TRUE(seen[0] == seen[1]) << "with the cues shown, the window's pixels differ with a reader";
}

TEST_F(KeyboardFocusTest, TabReachesTheFlagWhoseSpaceOpensTheLanguageDialog) {
  Item(app::IDC_ABOUT).TakeFocus();
  for (int presses = 0; presses < 40 && !W().m_staticLanguageFlag.HasFocus(); ++presses) {
    fw::PressKey(*fw::Window::GetFocus(), fw::VK_TAB);
  }
  ASSERT_TRUE(W().m_staticLanguageFlag.HasFocus());

  fw::ModalScript script;
  script.Key(fw::VK_ESCAPE);
  fw::PressKey(W().m_staticLanguageFlag, fw::VK_SPACE);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Last().templateId, res::IDD_LANGUAGE_MANAGER);
  Settle();
  EXPECT_TRUE(W().m_staticLanguageFlag.HasFocus()) << "back on the flag";
}

TEST_F(KeyboardFocusTest, DialogsAreTiedToTheWindowTitledInItsLanguageAndGiveTheFocusBack) {
  struct Case {
    const char* name;
    int page;
    std::function<fw::Window&(CUpdaterDlg&)> opener;
    std::string title;  // empty: the About box's own first line
  };
  const Case cases[] = {
      {"About", 1, [](CUpdaterDlg& w) -> fw::Window& { return w.m_btnAbout; }, ""},
      {"language dialog", 1, [](CUpdaterDlg& w) -> fw::Window& { return w.m_staticLanguageFlag; },
       text::GetManagerSoftwareLanguageText(kFrench)},
      {"a setting's help message box", 5, [](CUpdaterDlg& w) -> fw::Window& { return FirstHelpButton(w); },
       text::GetProductNameText(kFrench)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrive(c.page);
    W().m_nLanguage = kFrench;
    fw::Window& opener = c.opener(W());
    opener.TakeFocus();
    Settle();
    fw::ModalScript script;
    script.Do([&](fw::Dialog& d) {
      QWidget* widget = fw::detail::WidgetOf(&d);
      ASSERT_NE(widget->windowHandle(), nullptr);
      EXPECT_EQ(widget->windowHandle()->transientParent(), fw::detail::WidgetOf(&W())->windowHandle());
      const std::string expected = c.title.empty() ? d.GetDlgItem(app::IDC_ABOUT_TITLE)->GetWindowText() : c.title;
      EXPECT_EQ(widget->windowTitle().toStdString(), expected);
      d.EndDialog(fw::IDCANCEL);
    });
    ASSERT_TRUE(fw::Click(opener));
    ASSERT_EQ(script.Dialogs().size(), 1u);
    Settle();
    EXPECT_EQ(fw::Window::GetFocus(), &opener);
  }
}

TEST_F(KeyboardFocusTest, TheNewFirmwareQuestionAnsweredNoGivesTheFocusBackToTheWindow) {
  Arrive(3);
  W().m_btnNext.TakeFocus();
  fw::ModalScript script;
  script.Do([&](fw::Dialog& d) {
    EXPECT_EQ(fw::detail::WidgetOf(&d)->windowHandle()->transientParent(), fw::detail::WidgetOf(&W())->windowHandle());
    EXPECT_EQ(fw::detail::WidgetOf(&d)->windowTitle().toStdString(), W().GetWindowText());
    // The window goes busy meanwhile and refuses NEXT, which had the focus.
    W().m_btnNext.EnableWindow(false);
    d.EndDialog(fw::IDCANCEL);
  });
  firmware::CDialogNewUpdateFound offer(&W());
  offer.DoModal();
  Settle();
  ExpectSensibleFocus();
  // On the page's first control: never on a page tab (WELCOME) or another page's control.
  EXPECT_TRUE(fw::Window::GetFocus()->IsDescendantOf(W().PageWindow(3))) << fw::Window::GetFocus()->GetWindowText();
}

// Return on NEXT shows no focus marks yet; the recognition it starts brings page 3, whose look-up
// asks about new firmware meanwhile. The question closed by Escape, the focus is back on NEXT, not
// on the flag the toolkit passed it to while NEXT refused it (where a space opens the language
// dialog).
TEST_F(KeyboardFocusTest, AButtonPressedByAKeyBeforeTheMarksShowHasTheFocusBackAfterItsDuty) {
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a screen reader listens" : "no screen reader");
    std::optional<fw::ScopedAccessibility> listening;
    if (reader) listening.emplace();
    Arrive(2);
    fw::Window& next = W().m_btnNext;
    next.TakeFocus();
    Settle();
    // A key that shows no marks stands for the Return that starts the duty.
    fw::PressKey(next, fw::VK_SHIFT);
    ASSERT_FALSE(W().KeyboardCuesShown());
    {
      pages::BusyHold hold = W().HoldBusy();
      W().RefreshControls();
      Settle();
      ASSERT_NE(fw::Window::GetFocus(), &next);
      Recognise(W());
      W().GoToPage(3);
      Settle();
      fw::ModalScript script;
      script.Key(fw::VK_ESCAPE);
      firmware::CDialogNewUpdateFound offer(&W());
      EXPECT_EQ(offer.DoModal(&W()), fw::IDCANCEL);
      Settle();
    }
    W().RefreshControls();
    FinishWaits(3);
    ASSERT_EQ(ShownPage(W()), 3);
    ASSERT_TRUE(next.IsWindowEnabled());
    ExpectSensibleFocus();
    EXPECT_EQ(fw::Window::GetFocus(), &next) << "focus on control " << fw::Window::GetFocus()->GetDlgCtrlID();
  }
}

// Random keys through the bus once left no control with the focus until a mouse click: after the
// file dialog of the new firmware's download, and after a message box while the window was busy.
TEST_F(KeyboardFocusTest, TheFocusComesBackToItsControlAfterTheFileDialogOrAMessageBoxOfABusyWindow) {
  struct Case {
    const char* name;
    std::function<void(CUpdaterDlg&)> run;
  };
  const Case cases[] = {
      {"the offer accepted, its file dialog closed by Escape",
       [](CUpdaterDlg& w) {
         fw::ModalScript script;
         script.Press(fw::IDOK);
         fw::FileDialogScript files;
         // A toolkit window stands in for the dialog (and its overwrite question answered No).
         files.Do([] {
           fw::Application::ProcessMessagesFor(20);
           return std::optional<std::string>();
         });
         firmware::CDialogNewUpdateFound offer(&w);
         ASSERT_EQ(offer.DoModal(&w), fw::IDOK);
         w.PageWindow(3)->SendMessage(fw::WM_COMMAND, fw::MakeCommand(firmware::IDC_FIRMWARE_DOWNLOAD, fw::BN_CLICKED), 0);
         EXPECT_EQ(files.Requests().size(), 1u);
       }},
      {"a message box while the window is busy",
       [](CUpdaterDlg& w) {
         {
           pages::BusyHold hold = w.HoldBusy();
           w.RefreshControls();
           Settle();
           fw::ModalScript script;
           script.Do([](fw::Dialog& d) { d.EndDialog(fw::IDOK); });
           controls::CDialogMessageBox box(&w);
           box.DoModal();
           Settle();
         }
         w.RefreshControls();
       }},
  };
  ShowCues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrive(3);
    W().m_btnNext.TakeFocus();
    Settle();
    c.run(W());
    Settle();
    ExpectSensibleFocus();
    EXPECT_EQ(fw::Window::GetFocus(), &W().m_btnNext) << "not back on the control that had it";
  }
}

// A download: its file dialog closes on a window busy with it, whose refused buttons pass the
// focus on. It never comes to the read-only path of the image, not even until the turn is over (a
// screen reader read the path whole, and one that asked under load found it focused), and once
// the download is over it is back where the user left it.
TEST_F(KeyboardFocusTest, WhileBusyTheFocusKeepsOffTheImagesReadOnlyPath) {
  ShowCues();
  Arrive(3);
  fw::Dialog& page = *W().PageWindow(3);
  fw::Window& path = *page.GetDlgItem(firmware::IDC_FIRMWARE_IMAGE_PATH);
  W().m_btnNext.TakeFocus();
  Settle();
  ASSERT_EQ(fw::Window::GetFocus(), &W().m_btnNext);
  int pathFocused = 0;
  const QObject watching;  // its end ends the watch
  QObject::connect(qApp, &QApplication::focusChanged, &watching, [&pathFocused, &path](QWidget*, QWidget* now) {
    if (now && now == fw::detail::WidgetOf(&path)) ++pathFocused;
  });
  fw::ScopedAccessibility reader(fw::ToolkitEvents::kRecorded);
  fw::FileDialogScript files;
  files.Choose(ImageFolder() + "/chosen.img");
  page.SendMessage(fw::WM_COMMAND, fw::MakeCommand(firmware::IDC_FIRMWARE_DOWNLOAD, fw::BN_CLICKED), 0);
  Settle();
  ASSERT_EQ(files.Requests().size(), 1u);
  ASSERT_TRUE(W().m_bBusy);
  EXPECT_NE(fw::Window::GetFocus(), &path);
  FinishWaits(3);
  ASSERT_FALSE(W().m_bBusy);
  Settle();
  ExpectSensibleFocus();
  EXPECT_EQ(fw::Window::GetFocus(), &W().m_btnNext);
  EXPECT_EQ(pathFocused, 0) << "the toolkit's focus was on the path for a moment";
  for (const fw::AccessibleEventRecord& e : reader.Events()) {
    EXPECT_FALSE(e.type == "focus" && e.window == &path) << "the path was heard taking the focus";
  }
}

TEST_F(KeyboardFocusTest, KeysOnPageFivesGridKeepTheFocusOnItsActiveCell) {
  controls::CConfigListCtrl& grid = EnterGrid();
  ASSERT_TRUE(grid.IsShownInTree());
  for (int row = 0; row < grid.GetItemCount(); ++row) {
    auto* check = dynamic_cast<controls::CCellCheckBox*>(grid.GetCell(row, 2));
    if (!check || (check->GetStyle() & controls::CELL_STYLE_DISABLED)) continue;
    SCOPED_TRACE(text::Format("space on row %d", row));
    grid.ActivateCell(controls::CConfigListCtrl::MakeKey(row, 2));
    fw::PressKey(grid, fw::VK_SPACE);
    Settle();
    EXPECT_EQ(fw::Window::GetFocus(), &grid);
    EXPECT_EQ(grid.GetActiveCell(), check);
  }
  // Tab walks every cell, each scrolled into view (this grid has more rows than it shows), and
  // then leaves the grid.
  grid.ActivateCell(controls::CConfigListCtrl::MakeKey(0, 0));
  int steps = 0;
  while (fw::Window::GetFocus() == &grid && ++steps < 100) {
    SCOPED_TRACE(text::Format("Tab %d", steps));
    const fw::Rect cell = grid.GetSubItemRect(grid.GetActiveRow(), grid.GetActiveColumn());
    const fw::Rect shown = grid.GetClientRect();
    EXPECT_TRUE(cell.top >= shown.top && cell.bottom <= shown.bottom) << "row " << grid.GetActiveRow();
    fw::PressKey(grid, fw::VK_TAB);
    Settle();
  }
  EXPECT_GT(steps, 2);
  EXPECT_LT(steps, 100) << "Tab never left the grid";
}

// Return on a cell is the cell's key, never the window's OK (which saves and ends the program): a
// check cell stays as it is, a help cell shows its help, a drop-down's open list chooses.
TEST_F(KeyboardFocusTest, ReturnInPageFivesGridStaysInTheGrid) {
  using Grid = controls::CConfigListCtrl;
  Grid& grid = EnterGrid();
  const auto cellOf = [&grid](const std::function<bool(controls::CCellCtrl*)>& kind) -> uint32_t {
    const std::vector<uint32_t> cells = EnabledCells(grid, kind);
    if (cells.empty()) ADD_FAILURE() << "no such cell on page 5";
    return cells.empty() ? Grid::MakeKey(0, 0) : cells.front();
  };
  // Whether the window is still open after Return on the cell `key`.
  const auto pressReturn = [&](uint32_t key) {
    grid.ActivateCell(key);
    fw::PressKey(grid, fw::VK_RETURN);
    Settle();
    return !W().HasEnded() && W().IsWindowVisible();
  };

  const uint32_t check = cellOf([](controls::CCellCtrl* cell) { return dynamic_cast<controls::CCellCheckBox*>(cell); });
  const std::string before = grid.GetCell(Grid::KeyRow(check), Grid::KeyColumn(check))->GetText();
  ASSERT_TRUE(pressReturn(check)) << "Return went on to the window's OK";
  EXPECT_EQ(grid.GetActiveCell()->GetText(), before) << "Return switched a check cell";
  EXPECT_EQ(fw::Window::GetFocus(), &grid);

  {
    fw::ModalScript script;
    script.Press(fw::IDOK);
    ASSERT_TRUE(pressReturn(cellOf([](controls::CCellCtrl* cell) {
      return dynamic_cast<controls::CCellPushButton*>(cell) && cell->GetText().empty();
    })));
    EXPECT_EQ(script.Dialogs().size(), 1u) << "Return did not press the help cell";
    EXPECT_EQ(fw::Window::GetFocus(), &grid);
  }

  ASSERT_TRUE(
      pressReturn(cellOf([](controls::CCellCtrl* cell) { return dynamic_cast<controls::CCellComboBox*>(cell); })));
  auto* combo = dynamic_cast<controls::CCellComboBox*>(grid.GetActiveCell());
  ASSERT_TRUE(combo && combo->IsOpen()) << "Return did not open the drop-down";
  const std::string shown = combo->GetText();
  fw::PressKey(*combo->GetScrollList(), fw::VK_DOWN);
  fw::PressKey(*combo->GetScrollList(), fw::VK_RETURN);
  Settle();
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_NE(combo->GetText(), shown) << "Return in the open list chose nothing";
  EXPECT_FALSE(W().HasEnded());
}

// A cell's help box or drop-down list, closed, leaves the keyboard user on that cell, which a screen
// reader hears as focused: the grid once forgot it as the box took the focus and started again at
// its first cell.
TEST_F(KeyboardFocusTest, AHelpBoxOrADropDownOfAGridCellGivesTheFocusBackToThatCell) {
  using Grid = controls::CConfigListCtrl;
  Grid& grid = EnterGrid();
  // The last enabled cell of each kind, far from the first cell the grid would start at.
  const std::vector<uint32_t> helps = EnabledCells(grid, [](controls::CCellCtrl* cell) {
    return dynamic_cast<controls::CCellPushButton*>(cell) && cell->GetText().empty();
  });
  const std::vector<uint32_t> dropDowns = EnabledCells(
      grid, [](controls::CCellCtrl* cell) { return dynamic_cast<controls::CCellComboBox*>(cell) != nullptr; });
  ASSERT_FALSE(helps.empty() || dropDowns.empty());
  const uint32_t help = helps.back();
  const uint32_t dropDown = dropDowns.back();
  ASSERT_GT(Grid::KeyRow(help), 0);
  ASSERT_GT(Grid::KeyRow(dropDown), 0);
  const auto helpBoxClosedBy = [](const std::function<void(fw::ModalScript&)>& answer) {
    return [answer](Grid& g, fw::ModalScript& script) {
      answer(script);
      fw::PressKey(g, fw::VK_RETURN);
      EXPECT_EQ(script.Dialogs().size(), 1u) << "no help box";
    };
  };
  const auto listClosedBy = [](unsigned key) {
    return [key](Grid& g, fw::ModalScript&) {
      fw::PressKey(g, fw::VK_RETURN);
      auto* combo = dynamic_cast<controls::CCellComboBox*>(g.GetActiveCell());
      ASSERT_TRUE(combo && combo->IsOpen()) << "no open list";
      fw::PressKey(*combo->GetScrollList(), key);
    };
  };
  const struct {
    const char* name;
    uint32_t cell;
    std::function<void(Grid&, fw::ModalScript&)> openAndClose;
  } cases[] = {
      {"the help box closed by Escape", help, helpBoxClosedBy([](fw::ModalScript& s) { s.Key(fw::VK_ESCAPE); })},
      {"the help box closed by OK", help, helpBoxClosedBy([](fw::ModalScript& s) { s.Press(fw::IDOK); })},
      {"the list closed by Escape", dropDown, listClosedBy(fw::VK_ESCAPE)},
      {"the list closed by a choice", dropDown, listClosedBy(fw::VK_RETURN)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grid.ActivateCell(c.cell);
    Settle();
    fw::ScopedAccessibility reader;
    {
      fw::ModalScript script;
      c.openAndClose(grid, script);
      Settle();
    }
    EXPECT_EQ(fw::Window::GetFocus(), &grid);
    ASSERT_NE(grid.GetActiveCell(), nullptr);
    EXPECT_EQ(Grid::MakeKey(grid.GetActiveRow(), grid.GetActiveColumn()), c.cell) << "row " << grid.GetActiveRow();
    const fw::AccessibleEventRecord* last = LastFocusHeard(reader);
    ASSERT_NE(last, nullptr) << "the cell the focus came back to was never announced";
    EXPECT_EQ(last->window, &grid);
    EXPECT_NE(last->role, "table");
    EXPECT_EQ(last->name, grid.DescribeCell(Grid::KeyRow(c.cell), Grid::KeyColumn(c.cell)).name);
  }
}

TEST_F(KeyboardFocusTest, SaveByTheKeyboardLeavesTheFocusOnAnAnnouncedCellNeverOnTheGridAlone) {
  ASSERT_NO_FATAL_FAILURE(ChangeACellAndGoToSave());
  controls::CConfigListCtrl& grid = W().m_dlgDeviceSetting.m_gridSettings;
  fw::Window& save = W().m_btnAction;
  fw::ScopedAccessibility reader;
  Save();
  ASSERT_EQ(ShownPage(W()), 5);
  ASSERT_NE(W().GetStatusMessage().find("saved successfully"), std::string::npos) << W().GetStatusMessage();
  // Nothing is left to save, so SAVE refuses the focus: the page's first control, the grid, has
  // it, on a cell.
  EXPECT_FALSE(save.IsWindowEnabled());
  ExpectSensibleFocus();
  ASSERT_EQ(fw::Window::GetFocus(), &grid);
  EXPECT_TRUE(grid.KeyboardCuesShown()) << "the cell has the focus, but its mark waits for a key";
  // What a screen reader last heard take the focus is that cell, not the table.
  const fw::AccessibleEventRecord* last = LastFocusHeard(reader);
  ASSERT_NE(last, nullptr) << "the cell the focus came back to was never announced";
  EXPECT_EQ(last->window, &grid);
  EXPECT_NE(last->role, "table");
}

// While the window is busy (an update, a restore, a save) a screen reader hears of no focus move:
// the toolkit passes the focus along the controls the window refuses one after the other (About,
// the flag, the frame's buttons), none of which the user chose. Ready again, the focus is back on
// the control that was pressed, which is no news to a reader that heard it there before, or on the
// page's first control where that one refuses now, told once.
TEST_F(KeyboardFocusTest, WhileBusyAReaderHearsOfTheFocusOnlyWhereItEnds) {
  controls::CConfigListCtrl& grid = W().m_dlgDeviceSetting.m_gridSettings;
  struct Case {
    const char* name;
    std::function<void()> arrange;  // the focus on the control to press
    std::function<void()> press;    // busy, and ready again
    fw::Window& back;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"SAVE, with nothing left to save after it", [this] { ChangeACellAndGoToSave(); }, [this] { Save(); }, grid,
       {"the control back"}},
      {"NEXT on page 2, busy while the page goes and comes back",
       [this] {
         Arrive(2);
         Item(app::IDC_NEXT).TakeFocus();
         Settle();
       },
       [this] {
         {
           pages::BusyHold hold = W().HoldBusy();
           W().RefreshControls();
           Settle();
           W().GoToPage(1);
           Settle();
           W().GoToPage(2);
           Settle();
         }
         W().RefreshControls();
         Settle();
       },
       Item(app::IDC_NEXT),
       {}},
  };
  ShowCues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::ScopedAccessibility reader(fw::ToolkitEvents::kRecorded);
    ASSERT_NO_FATAL_FAILURE(c.arrange());
    reader.ClearEvents();
    c.press();
    ExpectSensibleFocus();
    EXPECT_EQ(fw::Window::GetFocus(), &c.back) << "focus on control " << fw::Window::GetFocus()->GetDlgCtrlID();
    // Where a screen reader heard the focus go: a grid's cell reads as its grid's.
    std::vector<std::string> heard;
    for (const fw::AccessibleEventRecord& e : reader.Events()) {
      if (e.type == "focus") heard.push_back(e.window == &c.back ? "the control back" : e.role + " '" + e.name + "'");
    }
    EXPECT_EQ(heard, c.heard);
  }
}

// The grid takes every key of its own, but the menu key still opens the context menu.
TEST_F(KeyboardFocusTest, TheMenuKeyOnTheGridOpensTheContextMenu) {
  controls::CConfigListCtrl& grid = EnterGrid();
  ASSERT_EQ(fw::Window::GetFocus(), &grid);
  fw::ModalScript script;
  script.ChooseMenu(0);
  fw::PressKey(grid, fw::VK_APPS);
  EXPECT_EQ(script.Menus().size(), 1u);
  EXPECT_EQ(fw::Window::GetFocus(), &grid);
}

// A dialog opened by keys shows the mark of its focused control at once; one opened by a click
// shows it as before, without the mark until a key is used in it.
TEST_F(KeyboardFocusTest, ADialogOpenedByKeysShowsItsFocusMarkAtOnce) {
  struct Case {
    const char* name;
    int page;
    std::function<fw::Window&(CUpdaterDlg&)> opener;
  };
  const Case cases[] = {
      {"About", 1, [](CUpdaterDlg& w) -> fw::Window& { return w.m_btnAbout; }},
      {"the language dialog", 1, [](CUpdaterDlg& w) -> fw::Window& { return w.m_staticLanguageFlag; }},
      {"a setting's help box", 5, [](CUpdaterDlg& w) -> fw::Window& { return FirstHelpButton(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The focused control of the dialog as it shows, opened by space or by a click.
    const auto shown = [&](bool keys) {
      Arrive(c.page);
      fw::Window& opener = c.opener(W());
      opener.TakeFocus();
      Settle();
      QImage focused;
      fw::ModalScript script;
      script.Do([&](fw::Dialog& d) {
        fw::Window* focus = fw::Window::GetFocus();
        if (focus && focus->IsDescendantOf(&d)) focused = fw::detail::WidgetOf(focus)->grab().toImage();
        d.EndDialog(fw::IDCANCEL);
      });
      if (keys) {
        fw::PressKey(opener, fw::VK_SPACE);
      } else {
        EXPECT_TRUE(fw::Click(opener));
      }
      EXPECT_EQ(script.Dialogs().size(), 1u);
      return focused;
    };
    const QImage clicked = shown(false);
    const QImage keyed = shown(true);
    ASSERT_FALSE(clicked.isNull()) << "no focus in the dialog";
    ASSERT_EQ(keyed.size(), clicked.size());
    // The toolkit's own mark of a radio button, a frame in its highlight colour, changed 60.
    int marked = 0;
    for (int y = 0; y < clicked.height(); ++y) {
      for (int x = 0; x < clicked.width(); ++x) {
        marked += std::abs(qGray(keyed.pixel(x, y)) - qGray(clicked.pixel(x, y))) >= 32;
      }
    }
    EXPECT_GE(marked, 20) << "a mark of " << marked << " clearly changed pixels";
  }
}

TEST_F(KeyboardFocusTest, FocusMarksOfControlsThatHadNoneShowOnlyOnceTheKeyboardWasUsed) {
  const auto marked = [](fw::Window& control) {
    fw::RecordingDeviceContext dc;
    control.Paint(dc);
    return !dc.Calls("DrawFocusRect").empty();
  };
  W().m_staticLanguageFlag.TakeFocus();
  ASSERT_TRUE(W().m_staticLanguageFlag.HasFocus());
  EXPECT_FALSE(marked(W().m_staticLanguageFlag)) << "a mouse user's pixels";
  EXPECT_FALSE(W().KeyboardCuesShown());
  ShowCues();
  EXPECT_TRUE(W().KeyboardCuesShown());
  EXPECT_TRUE(marked(W().m_staticLanguageFlag));
}

// A mark a user sees at normal size: a good part of the control's edge changes by a clear contrast
// when it takes the focus (a dotted line on a picture's dark edge is not seen).
TEST_F(KeyboardFocusTest, EveryFocusMarkTheKeyboardReachesIsSeenAtNormalSize) {
  // The dotted frame on the flag's own edge changed 7.
  constexpr int kSeenMark = 20;
  const auto pixels = [](fw::Window& control) { return fw::detail::WidgetOf(&control)->grab().toImage(); };
  ShowCues();
  W().m_btnAbout.TakeFocus();
  Settle();
  std::vector<fw::Window*> reached;
  for (int presses = 0; presses < 40; ++presses) {
    fw::PressKey(*fw::Window::GetFocus(), fw::VK_TAB);
    Settle();
    fw::Window* focus = fw::Window::GetFocus();
    ASSERT_NE(focus, nullptr);
    if (std::find(reached.begin(), reached.end(), focus) != reached.end()) break;
    reached.push_back(focus);
  }
  ASSERT_TRUE(std::find(reached.begin(), reached.end(), &W().m_staticLanguageFlag) != reached.end());
  for (fw::Window* control : reached) {
    SCOPED_TRACE(text::Format("control %d", control->GetDlgCtrlID()));
    control->TakeFocus();
    Settle();
    const QImage marked = pixels(*control);
    fw::Window& other = W().m_btnAbout;
    (control == &other ? static_cast<fw::Window&>(W().m_staticLanguageFlag) : other).TakeFocus();
    Settle();
    const QImage plain = pixels(*control);
    ASSERT_EQ(marked.size(), plain.size());
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        if (std::abs(qGray(marked.pixel(x, y)) - qGray(plain.pixel(x, y))) >= 96) ++changed;
      }
    }
    EXPECT_GE(changed, kSeenMark) << "a mark of " << changed << " clearly changed pixels";
  }
}

}  // namespace
}  // namespace testing_app
