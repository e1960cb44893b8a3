// What a screen reader reads of the main window, its pages and its dialogs in every language, taken
// from the toolkit's accessibility interfaces in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimBlueCoreHeadset.h"
#include "app/AboutDlg.h"
#include "app/DialogLanguageManager.h"
#include "app/MainWindowFixture.h"
#include "app/MainWindowIds.h"
#include "controls/DialogMessageBox.h"
#include "device/ModelNames.h"
#include "device/ProductTraits.h"
#include "device/SettingsPages.h"
#include "firmware/formats/SettingsArchive.h"
#include "firmware/update/DialogNewUpdateFound.h"
#include "framework/Static.h"
#include "framework/AccessibleTree.h"
#include "framework/Application.h"
#include "framework/Messages.h"
#include "framework/TestSeams.h"
#include "io/AtomicFile.h"
#include "localization/LanguageNames.h"
#include "localization/MainWindowTexts.h"
#include "localization/ServerFailureTexts.h"
#include "localization/SharedTexts.h"
#include "pages/settings/FmPresetIds.h"
#include "pages/settings/SwitchPanelRows.h"
#include "platform/Paths.h"

namespace testing_app {
namespace {


bool Interactive(const fw::AccessibleNode& n) {
  return n.role == "push button" || n.role == "radio button" || n.role == "check box";
}

// What a user types or chooses in: named by its label, its own text being its value.
bool Editable(const fw::AccessibleNode& n) {
  return n.role == "text" || n.role == "combo box" || n.role == "spin button";
}

const fw::AccessibleNode* NodeOf(const fw::AccessibleNode& tree, const fw::Window& window) {
  for (const fw::AccessibleNode* n : tree.Flattened()) {
    if (n->window == &window) return n;
  }
  return nullptr;
}

class ScreenReaderNamesTest : public HeadsetAtItsVersionTest {
 protected:
  static void PressNext(app::CUpdaterDlg& w) {
    w.SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_NEXT, fw::BN_CLICKED), 0);
  }

  static void Settle(app::CUpdaterDlg& w, pages::CWizardPage& page) {
    for (int tick = 0; w.m_bBusy && tick < 20; ++tick) {
      for (unsigned timer : page.ArmedTimers()) page.FireTimer(timer);
      ASSERT_TRUE(AwaitServer(page));
    }
  }

  static void ReachRecognised(app::CUpdaterDlg& w) {
    w.m_nDeviceTarget = 0x4D21;
    PressNext(w);
    PressNext(w);
    ASSERT_EQ(w.m_nCurrentPage, 3);
    Settle(w, w.m_dlgFirmwareUpdate);
  }

  // Every object a user can press or choose, shown on `root`, has a name.
  static void ExpectEveryInteractiveObjectNamed(const fw::AccessibleNode& root, const std::string& where) {
    int interactive = 0;
    for (const fw::AccessibleNode* n : root.Flattened()) {
      if (!(Interactive(*n) || Editable(*n)) || n->Has("invisible")) continue;
      ++interactive;
      EXPECT_FALSE(n->name.empty() && n->labelledBy.empty())
          << where << ": a " << n->role << " without a name (control "
          << (n->window ? n->window->GetDlgCtrlID() : 0) << ")";
    }
    EXPECT_GT(interactive, 0) << where;
  }

  // Every text `dialog` shows is a label on the bus with that text.
  static void ExpectTextsOnTheBus(fw::Dialog& dialog, const std::string& where) {
    const fw::AccessibleNode tree = fw::AccessibleTree(dialog);
    int texts = 0;
    for (fw::Window* control : dialog.GetChildren()) {
      const auto* still = dynamic_cast<const fw::Static*>(control);
      if (!still || still->IsPicture() || !still->IsWindowVisible() || still->GetWindowText().empty()) continue;
      ++texts;
      // Read as it is, or within the text it belongs to (a caption with its version).
      const std::string text = still->GetWindowText();
      const auto reads = [&](const fw::AccessibleNode* n) {
        return n && (n->role == "label" || n->role == "status bar") && n->name.find(text) != std::string::npos;
      };
      const fw::AccessibleNode* node = NodeOf(tree, *control);
      bool read = reads(node) && (node->name == text || still->GetAccessibleName() == node->name);
      for (const fw::AccessibleNode* n : tree.Flattened()) read = read || (!node && reads(n));
      EXPECT_TRUE(read) << where << ": control " << control->GetDlgCtrlID() << " '" << text << "'";
    }
    EXPECT_GT(texts, 0) << where;
  }

  fw::ScopedAccessibility accessibility_;
};

TEST_F(ScreenReaderNamesTest, EveryPageNamesEveryControlInEveryLanguage) {
  struct Scene {
    const char* name;
    std::function<void(app::CUpdaterDlg&)> reach;
    int page;
  };
  const Scene scenes[] = {
      {"selection", [](app::CUpdaterDlg&) {}, 1},
      {"recognition", [](app::CUpdaterDlg& w) { PressNext(w); }, 2},
      {"update", [](app::CUpdaterDlg& w) { ReachRecognised(w); }, 3},
      {"restore",
       [](app::CUpdaterDlg& w) {
         ReachRecognised(w);
         w.GoToPage(4);
         Settle(w, w.m_dlgFirmwareRestore);
       },
       4},
      {"settings",
       [](app::CUpdaterDlg& w) {
         ReachRecognised(w);
         w.GoToDeviceSettingPage(true);
       },
       5},
      {"fm presets",
       [](app::CUpdaterDlg& w) {
         ReachRecognised(w);
         device::CDeviceSettings& device = w.m_deviceSettings;
         device.m_nProductId = 0x5610;
         device.SetDefaults(0x5610, 1, 0);
         device.m_nVersionMajor = 1;
         device.m_nVersionMinor = 0;
         w.m_nDeviceTarget = 0x5610;
         w.m_dlgDeviceSetting.m_editedSettings.CopyFrom(device, true);
         w.GoToDeviceSettingSecondPage(true);
       },
       6},
      {"speed dial",
       [](app::CUpdaterDlg& w) {
         ReachRecognised(w);
         w.GoToSpeedDialPage(true);
       },
       7},
  };
  for (int language = 0; language < text::kLanguageCount; ++language) {
    for (const Scene& scene : scenes) {
      app::CUpdaterDlg& w = StartIn(language);
      scene.reach(w);
      fw::Application::ProcessPendingMessages();  // as a reader finds it between two turns
      ASSERT_EQ(w.m_nCurrentPage, scene.page) << scene.name;
      const std::string where = std::string(text::GetLanguageEnglishName(language)) + ", " + scene.name;
      const fw::AccessibleNode tree = fw::AccessibleTree(w);
      EXPECT_EQ(tree.role, "frame") << where;
      ExpectEveryInteractiveObjectNamed(tree, where);

      const struct {
        const fw::Window& control;
        const char* role;
        std::string name;
      } named[] = {
          {w.m_btnClose, "push button", text::GetCloseMenuText(language)},
          {w.m_btnAbout, "push button", text::GetAboutButtonName(language)},
          {w.m_staticLanguageFlag, "push button", text::GetLanguageFlagName(language)},
          {w.m_btnShowStatus, "push button", text::GetShowStatusName(language)},
          {w.m_staticStatusText, "status bar", w.m_staticStatusText.GetWindowText()},
          {w.m_btnNavigation[0], "push button", w.m_btnNavigation[0].GetWindowText()},
      };
      for (const auto& n : named) {
        const fw::AccessibleNode* node = NodeOf(tree, n.control);
        ASSERT_NE(node, nullptr) << where << ": control " << n.control.GetDlgCtrlID();
        EXPECT_EQ(node->role, n.role) << where << ": control " << n.control.GetDlgCtrlID();
        EXPECT_EQ(node->name, n.name) << where << ": control " << n.control.GetDlgCtrlID();
      }
      // BACK and NEXT without the arrows and blanks that place their captions.
      for (const fw::Button* b : {&w.m_btnBack, &w.m_btnNext}) {
        const std::string name = NodeOf(tree, *b)->name;
        EXPECT_EQ(name.find_first_of("<>"), std::string::npos) << where << ": " << name;
        EXPECT_FALSE(name.empty() || name.front() == ' ' || name.back() == ' ') << where << ": \"" << name << "\"";
      }
      EXPECT_EQ(NodeOf(tree, w.m_staticBackground), nullptr) << where << ": the background is no object";

      if (scene.page == 1) {
        // It takes the focus and leads on as NEXT does: a button, named after the model it shows.
        const fw::AccessibleNode* picture = NodeOf(tree, *w.m_dlgDeviceSelection.GetDlgItem(1032));
        ASSERT_NE(picture, nullptr) << where;
        EXPECT_EQ(picture->role, "push button") << where;
        EXPECT_EQ(picture->name, device::GetModelName(device::EDITION_PRODUCT, false)) << where;
      }
      if (scene.page == 6) {
        // The region by its label; each preset's frequency by the presets' title and its number.
        const pages::CDialogDeviceSettingSecond& fm = w.m_dlgDeviceSettingSecond;
        const fw::AccessibleNode* region = NodeOf(tree, *fm.GetDlgItem(pages::IDC_FM_REGION));
        ASSERT_NE(region, nullptr) << where;
        const std::string regionLabel = fm.GetDlgItem(pages::IDC_FM_REGION_LABEL)->GetWindowText();
        EXPECT_EQ(region->labelledBy, std::vector<std::string>{regionLabel}) << where;
        const std::string presets = fm.GetDlgItem(pages::IDC_FM_TITLE)->GetWindowText();
        for (size_t i = 0; i < pages::kFmPresetEditIds.size(); ++i) {
          const fw::AccessibleNode* edit = NodeOf(tree, *fm.GetDlgItem(pages::kFmPresetEditIds[i]));
          ASSERT_NE(edit, nullptr) << where;
          EXPECT_EQ(edit->name, presets + " " + std::to_string(i + 1)) << where;
        }
      }
      if (scene.page == 5) {
        // Each row's controls tied to its label, its "?" named after the setting.
        int rows = 0;
        for (const pages::PanelRowControls& row : pages::PanelRowsControls()) {
          const fw::Window* label = w.m_dlgDeviceSetting.GetDlgItem(row.ids[0]);
          if (!label || !label->IsShownInTree()) continue;
          for (int id : row.ids) {
            const fw::Window* control = id ? w.m_dlgDeviceSetting.GetDlgItem(id) : nullptr;
            const fw::AccessibleNode* node = control && control->IsShownInTree() ? NodeOf(tree, *control) : nullptr;
            if (!node || !Interactive(*node)) continue;
            ++rows;
            if (pages::FindHelpButton(id)) {
              EXPECT_EQ(node->name, text::GetSettingHelpName(label->GetWindowText(), language)) << where << ": " << id;
            } else {
              EXPECT_EQ(node->labelledBy, std::vector<std::string>{label->GetWindowText()}) << where << ": " << id;
            }
          }
        }
        EXPECT_GT(rows, 0) << where;
        EXPECT_EQ(NodeOf(tree, *w.m_dlgDeviceSetting.GetDlgItem(1075))->name, text::GetShowStatusName(language)) << where;
      }
    }
  }
}

TEST_F(ScreenReaderNamesTest, DialogsReadTheirTextsAndTheLanguagesByName) {
  for (int language = 0; language < text::kLanguageCount; ++language) {
    app::CUpdaterDlg& w = StartIn(language);
    const std::string where = text::GetLanguageEnglishName(language);
    {
      app::CDialogLanguageManager dialog(&w);
      dialog.m_nLanguage = language;
      ASSERT_TRUE(dialog.Create(&w));
      dialog.ShowWindow(true);
      const fw::AccessibleNode tree = fw::AccessibleTree(dialog);
      EXPECT_EQ(tree.name, text::GetManagerSoftwareLanguageText(language)) << where << ": read as titled";
      ExpectEveryInteractiveObjectNamed(tree, where + ", language dialog");
      // Each language once, by its radio button, as its label shows it: a radio button labelled by
      // its row's label is said as a group of one named by it, and then by its own name.
      const auto read = tree.Flattened();
      for (int shown = 0; shown < text::kLanguageCount; ++shown) {
        const fw::AccessibleNode* radio = NodeOf(tree, *dialog.GetDlgItem(dialog.RowOf(shown).radio));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->role, "radio button");
        EXPECT_EQ(radio->name, dialog.GetDlgItem(dialog.RowOf(shown).label)->GetWindowText()) << where;
        EXPECT_EQ(radio->name, text::GetLanguageName(shown, language)) << where;
        EXPECT_TRUE(radio->labelledBy.empty()) << where << ": " << radio->name;
        EXPECT_EQ(radio->Has("checked"), shown == language) << where;
        const auto named = [&](const fw::AccessibleNode* n) { return n->name == radio->name; };
        EXPECT_EQ(std::count_if(read.begin(), read.end(), named), 1) << where << ": " << radio->name << " said twice";
        EXPECT_EQ(NodeOf(tree, *dialog.GetDlgItem(dialog.RowOf(shown).flag)), nullptr) << where << ": a flag said twice";
      }
      dialog.DestroyWindow();
    }
    {
      const std::string message = text::GetDeviceMismatchText(language);
      controls::CDialogMessageBox box(&w);
      box.Setup(message, true, std::nullopt, text::GetOkText(language), {440, 165});
      ASSERT_TRUE(box.Create());
      box.ShowWindow(true);
      const fw::AccessibleNode tree = fw::AccessibleTree(box);
      EXPECT_EQ(tree.role, "dialog");
      EXPECT_EQ(tree.name, w.GetWindowText()) << where << ": titled as its owner";
      ExpectEveryInteractiveObjectNamed(tree, where + ", message box");
      bool read = false;
      for (const fw::AccessibleNode* n : tree.Flattened()) read = read || (n->role == "label" && n->name == message);
      EXPECT_TRUE(read) << where << ": the message is not on the bus";
      box.DestroyWindow();
    }
    {
      app::CAboutDlg about(&w);
      ASSERT_TRUE(about.Create(&w));
      about.ShowWindow(true);
      EXPECT_EQ(fw::AccessibleTree(about).name, about.GetDlgItem(app::IDC_ABOUT_TITLE)->GetWindowText()) << where;
      ExpectEveryInteractiveObjectNamed(fw::AccessibleTree(about), where + ", About box");
      ExpectTextsOnTheBus(about, where + ", About box");
    }
    {
      firmware::CDialogNewUpdateFound offer(&w);
      ASSERT_TRUE(offer.Create(&w));
      offer.ShowWindow(true);
      ExpectEveryInteractiveObjectNamed(fw::AccessibleTree(offer), where + ", new-firmware offer");
      ExpectTextsOnTheBus(offer, where + ", new-firmware offer");
      const fw::AccessibleNode tree = fw::AccessibleTree(offer);
      EXPECT_EQ(tree.name, w.GetWindowText()) << where << ": titled as its owner";
      // Orca reads a dialog's texts of three words or more that name nothing: each version with its caption.
      const fw::AccessibleNode* version = NodeOf(tree, *offer.GetDlgItem(1030));
      ASSERT_NE(version, nullptr);
      EXPECT_EQ(version->name, offer.GetDlgItem(1028)->GetWindowText() + " " + offer.GetDlgItem(1030)->GetWindowText())
          << where;
      EXPECT_TRUE(version->labelledBy.empty()) << where;
      EXPECT_EQ(NodeOf(tree, *offer.GetDlgItem(1028)), nullptr) << where << ": the caption is read with its version";
    }
  }
}

// What a page shows as the outcome of its look-up is said with the page, once, and reached again
// by Tab: page 3's server that lists nothing for the headset, page 4's archived version and date.
// Before, Orca said page 3 and its status line and never the orange line under them.
TEST_F(ScreenReaderNamesTest, WhatAPageFoundIsSaidWithItOnceAndReachedByTab) {
  server_.Serve(firmware::kFirmwareListName, "OTHER_MODEL: v2.0 : OTHER_MODEL_v2.0.img\n");
  app::CUpdaterDlg& w = StartIn(0);
  const auto announced = [&] {
    std::vector<std::string> told;
    for (int tick = 0; tick < app::kAnnounceBusyTicks && w.IsTimerArmed(app::TIMER_ANNOUNCE); ++tick) {
      w.FireTimer(app::TIMER_ANNOUNCE);
    }
    for (const fw::AccessibleEventRecord& e : accessibility_.Events()) {
      if (e.window == &w.m_staticStatusText && e.type == "shown") told.push_back(e.name);
    }
    accessibility_.ClearEvents();
    return told;
  };
  ReachRecognised(w);
  const fw::Static& failure = w.m_dlgFirmwareUpdate.m_staticLatestVersion;
  ASSERT_EQ(failure.GetWindowText(), text::GetCannotConnectToServerText(0));
  const std::string status = w.m_staticStatusText.GetWindowText();
  EXPECT_EQ(announced(), std::vector<std::string>{text::GetPageTitleText(3, 0) + ". " + status + ". " +
                                                  failure.GetWindowText()});
  w.ShowStatusMessage(status, false);
  EXPECT_EQ(announced(), std::vector<std::string>{status}) << "said once";
  // Said anew (the firmware's language choice changed, the window's stayed), the page is said whole,
  // with what it found unchanged.
  app::CDialogLanguageManager choice(&w);
  choice.m_nLanguage = w.m_nLanguage;
  choice.m_bApplyToFirmwareLanguage = !w.m_bApplyToFirmwareLanguage;
  w.ApplyLanguageChoice(choice);
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(announced(), std::vector<std::string>{text::GetPageTitleText(3, 0) + ". " +
                                                  w.m_staticStatusText.GetWindowText() + ". " +
                                                  failure.GetWindowText()});
  w.m_dlgFirmwareUpdate.m_btnBrowse.TakeFocus();
  fw::PressKey(w.m_dlgFirmwareUpdate.m_btnBrowse, fw::VK_TAB);
  EXPECT_TRUE(failure.HasFocus()) << "the next Tab stop after Browse";

  // `settings` archived for `model`, in November 2023.
  const auto archive = [](const std::string& model, const device::CDeviceSettings& settings) {
    return io::WriteFileAtomically(
        platform::Paths::Get().ImageFolder() + "/" + model + "." + firmware::kSettingsArchiveExtension,
        firmware::FormatSettingsArchive(settings, 1700000000));
  };
  device::CDeviceSettings archived = w.m_deviceSettings;
  ASSERT_TRUE(archive("VKT_TQG27N", archived));
  w.GoToPage(4);
  Settle(w, w.m_dlgFirmwareRestore);
  EXPECT_EQ(announced(), std::vector<std::string>{text::GetPageTitleText(4, 0) + ". " +
                                                  w.m_staticStatusText.GetWindowText() + ". Version: v1.0"})
      << "the line under the version is an archived setting (the radio region), not what was found";

  // A headset whose restore page opens on its basic settings shows when the archive was made.
  constexpr int kDated = 0x4D10;
  const std::string model = device::GetModelName(kDated, true);
  archived.SetDefaults(kDated, 3, 9);
  archived.m_nProductId = kDated;
  archived.m_nVersionMajor = 3;
  archived.m_nVersionMinor = 9;
  ASSERT_TRUE(archive(model, archived));
  server_.Serve(firmware::kRevisionsListName, model + ": v3.9 : " + model + "_v3.9.img\n");
  w.m_nDeviceTarget = kDated;
  w.GoToPage(3);
  announced();
  w.GoToPage(4);
  Settle(w, w.m_dlgFirmwareRestore);
  const firmware::CDialogFirmwareRestore& restore = w.m_dlgFirmwareRestore;
  ASSERT_EQ(restore.m_staticDateLabel.GetWindowText(), "Date:");
  EXPECT_EQ(announced(), std::vector<std::string>{text::GetPageTitleText(4, 0) + ". " +
                                                  w.m_staticStatusText.GetWindowText() + ". Version: v3.9. Date: " +
                                                  restore.m_staticDate.GetWindowText()});
}

// A settings page is said by the title its tab shows too: the three are all DEVICE SETTING.
TEST_F(ScreenReaderNamesTest, SettingsPagesAreSaidByTheirTabsTitles) {
  const struct {
    int kind;
    int page;
    std::function<void(app::CUpdaterDlg&)> go;
  } pages[] = {
      {device::SETTINGS_PAGE_FM_RADIO, 6, [](app::CUpdaterDlg& w) { w.GoToDeviceSettingSecondPage(true); }},
      {device::SETTINGS_PAGE_SPEED_DIAL, 7, [](app::CUpdaterDlg& w) { w.GoToSpeedDialPage(true); }},
      {device::SETTINGS_PAGE_BASIC, 5, [](app::CUpdaterDlg& w) { w.GoToDeviceSettingPage(true); }},
  };
  for (const int language : {0, 2}) {
    app::CUpdaterDlg& w = StartIn(language);
    ReachRecognised(w);
    device::CDeviceSettings& device = w.m_deviceSettings;
    device.m_nProductId = 0x5610;
    device.SetDefaults(0x5610, 1, 0);
    w.m_nDeviceTarget = 0x5610;
    w.m_dlgDeviceSetting.m_editedSettings.CopyFrom(device, true);
    device::GetSettingsPages(0x5610, 1, 0, w.m_nSettingsPageCount, w.m_anSettingsPages, w.m_nSettingsPageSel);
    for (const auto& p : pages) {
      w.m_nSettingsPageSel = static_cast<int>(
          std::find(w.m_anSettingsPages.begin(), w.m_anSettingsPages.end(), p.kind) - w.m_anSettingsPages.begin());
      p.go(w);
      ASSERT_EQ(w.m_nCurrentPage, p.page);
      accessibility_.ClearEvents();
      fw::Application::ProcessPendingMessages();  // as before the tick: the focus back after a duty
      ASSERT_TRUE(w.FireTimer(app::TIMER_ANNOUNCE));
      std::vector<std::string> told;
      for (const fw::AccessibleEventRecord& e : accessibility_.Events()) {
        if (e.window == &w.m_staticStatusText && e.type == "shown") told.push_back(e.name);
      }
      EXPECT_EQ(told, std::vector<std::string>{text::GetPageTitleText(5, language) + ". " +
                                               device::GetSettingsPageKindText(p.kind, language) + ". " +
                                               w.m_staticStatusText.GetWindowText()})
          << "page " << p.page << " in language " << language;
    }
  }
}

TEST_F(ScreenReaderNamesTest, ALanguageSwitchRenamesAndResultsAndPagesAreAnnounced) {
  app::CUpdaterDlg& w = StartIn(0);
  if (w.IsTimerArmed(app::TIMER_ANNOUNCE)) w.FireTimer(app::TIMER_ANNOUNCE);  // page 1, in English
  app::CDialogLanguageManager choice(&w);
  choice.m_nLanguage = 2;
  choice.m_bApplyToFirmwareLanguage = w.m_bApplyToFirmwareLanguage;
  accessibility_.ClearEvents();
  w.ApplyLanguageChoice(choice);
  const fw::AccessibleNode tree = fw::AccessibleTree(w);
  EXPECT_EQ(NodeOf(tree, w.m_staticLanguageFlag)->name, text::GetLanguageFlagName(2));
  EXPECT_EQ(NodeOf(tree, w.m_btnClose)->name, text::GetCloseMenuText(2));
  // The page is said anew first, and then the controls renamed are told (the flag's name as it
  // shows), so that the announcement stands first in a reader's queue.
  const std::string page = text::GetPageTitleText(1, 2) + ". " + w.m_staticStatusText.GetWindowText();
  fw::Application::ProcessPendingMessages();
  ASSERT_TRUE(w.FireTimer(app::TIMER_ANNOUNCE));
  std::vector<std::string> told;
  for (const fw::AccessibleEventRecord& e : accessibility_.Events()) {
    if (e.window == &w.m_staticStatusText && e.type == "shown") told.push_back(e.role + ": " + e.name);
    if (e.window == &w.m_staticLanguageFlag && e.type == "name changed") told.push_back("the flag renamed");
  }
  EXPECT_EQ(told, (std::vector<std::string>{"notification: " + page, "the flag renamed"}))
      << "the page anew, in German, then the flag's new name";
  accessibility_.ClearEvents();

  // What the status line comes to is announced once, at the next turn of the event loop, through
  // its notification (the status line reads as a status bar); a page that appears with its title.
  const auto announced = [&] {
    std::vector<std::string> told;
    fw::Application::ProcessPendingMessages();
    if (w.IsTimerArmed(app::TIMER_ANNOUNCE)) {
      EXPECT_TRUE(w.FireTimer(app::TIMER_ANNOUNCE));
    }
    for (const fw::AccessibleEventRecord& e : accessibility_.Events()) {
      if (e.window == &w.m_staticStatusText && e.type == "shown") told.push_back(e.role + ": " + e.name);
    }
    accessibility_.ClearEvents();
    return told;
  };
  w.ShowStatusMessage("Updating", false);
  w.ShowStatusMessage("Firmware updated successfully", false);
  w.ShowStatusMessage("Firmware updated successfully", false);
  EXPECT_EQ(announced(), std::vector<std::string>{"notification: Firmware updated successfully"});
  EXPECT_EQ(NodeOf(fw::AccessibleTree(w), w.m_staticStatusText)->role, "status bar");
  w.ShowStatusMessage("Firmware updated successfully", false, false);
  EXPECT_EQ(announced(), std::vector<std::string>{}) << "a progress tick showing the message again is no news";
  w.ShowStatusMessage("Firmware updated successfully", false);
  EXPECT_EQ(announced(), std::vector<std::string>{"notification: Firmware updated successfully"})
      << "a message shown again (a refusal repeated) is news again";
  w.GoToSelectionPage();
  EXPECT_EQ(announced(), std::vector<std::string>{"notification: " + page});

  // While the window is busy the status band reads as it shows, told at the turn's end: it never
  // has the focus, so no reader says its new name. A duty's announcement waits for its end, a second at
  // most: Orca cuts short what it says when the focus comes back.
  {
    pages::BusyHold busy = w.HoldBusy();
    EXPECT_FALSE(w.m_staticStatusText.HasFocus());
    accessibility_.ClearEvents();
    w.ShowStatusMessage("Reading the list", false);
    EXPECT_EQ(NodeOf(fw::AccessibleTree(w), w.m_staticStatusText)->name, "Reading the list");
    fw::Application::ProcessPendingMessages();
    bool renamed = false;
    for (const fw::AccessibleEventRecord& e : accessibility_.Events()) {
      renamed = renamed || (e.window == &w.m_staticStatusText && e.type == "name changed" && e.name == "Reading the list");
    }
    EXPECT_TRUE(renamed) << "the band's new name not told while busy";
    EXPECT_EQ(announced(), std::vector<std::string>{}) << "said within a second, once the focus is back if sooner";
    std::vector<std::string> told;
    unsigned waited = app::kAnnounceDelayMs;
    for (int tick = 1; tick < 100 && told.empty(); ++tick, waited += app::kAnnounceDelayMs) told = announced();
    EXPECT_EQ(told, std::vector<std::string>{"notification: Reading the list"});
    EXPECT_LE(waited, 1000u) << "a busy window's news said within a second";
  }
  fw::Application::ProcessPendingMessages();

  // What is due is said before a dialog opens over the window, not from inside the dialog, busy
  // or not (the recognition's result before the new-firmware question); and it is composed when
  // it is said, in the language the window has then.
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "busy" : "idle");
    std::optional<pages::BusyHold> hold;
    if (busy) hold.emplace(w.HoldBusy());
    accessibility_.ClearEvents();
    w.ShowStatusMessage(busy ? "Device recognized successfully" : "Ready for FIRMWARE UPDATE", false);
    std::vector<std::string> beforeTheBox;
    fw::ModalScript script;
    script.Do([&](fw::Dialog& box) {
      for (const fw::AccessibleEventRecord& e : accessibility_.Events()) {
        if (e.window == &w.m_staticStatusText && e.type == "shown") beforeTheBox.push_back(e.name);
      }
      box.EndDialog(fw::IDOK);
    });
    controls::CDialogMessageBox box(&w);
    box.Setup("New firmware is now available", false, std::nullopt, "OK", {300, 100});
    box.DoModal();
    EXPECT_EQ(beforeTheBox,
              std::vector<std::string>{busy ? "Device recognized successfully" : "Ready for FIRMWARE UPDATE"});
    EXPECT_FALSE(w.IsTimerArmed(app::TIMER_ANNOUNCE));
  }
  fw::Application::ProcessPendingMessages();
  accessibility_.ClearEvents();
  w.GoToSelectionPage();
  choice.m_nLanguage = 1;
  w.ApplyLanguageChoice(choice);
  EXPECT_EQ(announced(), std::vector<std::string>{"notification: " + text::GetPageTitleText(1, 1) + ". " +
                                                  w.m_staticStatusText.GetWindowText()})
      << "said once, in the language switched to before it was said";
}

}  // namespace
}  // namespace testing_app
