// The FM radio presets page: the up-down's channel steps, typed megahertz, the presets switched
// on and off, the region and RDS, and what SAVE sends to the device.
#include <QAccessible>
#include <QLineEdit>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PumpUntil.h"
#include "SimBlueCoreHeadset.h"
#include "app/MainWindowFixture.h"
#include "controls/DialogMessageBox.h"
#include "device/RadioServices.h"
#include "framework/AccessibleTree.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/TestSeams.h"
#include "framework/UpDown.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/toolkit/Host.h"
#include "SimHidHeadset.h"
#include "localization/CommaLocale.h"
#include "localization/FmPresetTexts.h"
#include "pages/settings/FmPresetIds.h"

namespace testing_pages {
namespace {

using Presets = std::array<int, 10>;
using pages::kFmPresetCheckIds;
using pages::kFmPresetEditIds;
using pages::kFmPresetPositionIds;
using pages::kFmPresetSpinIds;

// Region numbers as the record's m_nFmRegion holds them. They are also the rows of the region box:
// row 5 reads "Japan", and with six rows 0 to 5 are the valid values.
constexpr int kWorldwide = 0;
constexpr int kAmericas = 1;
constexpr int kEurope = 4;
constexpr int kJapan = 5;

// Each test starts the window through Enter or EnterFor, drives the page by control or by message,
// then compares the page's edited record with what the controls show. The device record is kept
// apart from the edited one, so a test can tell an edit from a stored value.
class FmPresetsPageTest : public testing_app::MainWindowTest {
 protected:
  // Page 6 on show for `product` as recognition left it, with the FM block `region` and `presets`.
  pages::CDialogDeviceSettingSecond& EnterFor(int product, int region, const Presets& presets = {}) {
    // The raw pointer is taken before the ownership moves into the window's pages. It is good only
    // as long as that window, and the next EnterFor replaces it.
    auto recognition = std::make_unique<testing_app::FakeRecognition>();
    recognition_ = recognition.get();
    app::CUpdaterDlg::Pages pages;
    pages.recognition = std::move(recognition);
    app::CUpdaterDlg& w = Start(std::move(pages));
    Recognise(w, product);
    device::CDeviceSettings& d = w.m_deviceSettings;
    d.m_nProductId = product;
    // The defaults come first, so that the version, region and presets written below are the last
    // word on those fields.
    d.SetDefaults(product, 1, 0);
    d.m_nVersionMajor = 1;
    d.m_nVersionMinor = 0;
    d.m_nFmRegion = region;
    d.m_anFmPreset = presets;
    // The page is asked for only once the record is complete. A product without FM radio lands
    // elsewhere, yet the return value is still the FM page.
    w.GoToDeviceSettingSecondPage(true);
    return w.m_dlgDeviceSettingSecond;
  }
  pages::CDialogDeviceSettingSecond& Enter(int region = kWorldwide, const Presets& presets = {}) {
    return EnterFor(0x5610, region, presets);
  }

  // The device record changed under the page and CANCEL pressed: the page shows it afresh.
  void Load(int region, const Presets& presets) {
    // Only the device record is written here. CANCEL copies it over the edited record, so edits
    // left by an earlier case are dropped too.
    W().m_deviceSettings.m_nFmRegion = region;
    W().m_deviceSettings.m_anFmPreset = presets;
    Command(pages::IDC_FM_CANCEL);
  }

  app::CUpdaterDlg& W() { return *window_; }
  pages::CDialogDeviceSettingSecond& Page() { return W().m_dlgDeviceSettingSecond; }
  // A preset counts in hundredths of a megahertz, so 8750 is 87.5 MHz, and 0 means switched off.
  // The index n runs from 0 to 9.
  int Value(int n) { return Page().m_editedSettings.m_anFmPreset[static_cast<std::size_t>(n)]; }
  fw::UpDown& Spin(int n) { return *Page().Control<fw::UpDown>(kFmPresetSpinIds[static_cast<std::size_t>(n)]); }
  fw::Edit& Edit(int n) { return *Page().Control<fw::Edit>(kFmPresetEditIds[static_cast<std::size_t>(n)]); }
  fw::Edit& Position(int n) {
    return *Page().Control<fw::Edit>(kFmPresetPositionIds[static_cast<std::size_t>(n)]);
  }
  fw::Button& Check(int n) { return *Page().Control<fw::Button>(kFmPresetCheckIds[static_cast<std::size_t>(n)]); }
  // The message goes straight to the page and not through the control, so it arrives even when the
  // control is disabled.
  void Command(int id, int code = fw::BN_CLICKED) { Page().SendMessage(fw::WM_COMMAND, fw::MakeCommand(id, code), 0); }
  // Megahertz typed into preset n's edit, and the focus moved on.
  void Type(int n, const std::string& text) {
    // Setting the text does not commit it: the page reads the megahertz on the kill-focus
    // notification, which is sent here by hand.
    Edit(n).SetWindowText(text);
    Command(kFmPresetEditIds[static_cast<std::size_t>(n)], fw::EN_KILLFOCUS);
  }

  testing_app::FakeRecognition* recognition_ = nullptr;
};

TEST_F(FmPresetsPageTest, AProductWithoutFmRadioGoesToTheSettingsPage) {
  // The jump to page 6 ends on page 5; both the stored page number and the page really on show
  // must agree.
  EnterFor(0x4D21, kWorldwide);
  EXPECT_EQ(W().m_nCurrentPage, 5);
  EXPECT_EQ(ShownPage(W()), 5);
}

TEST_F(FmPresetsPageTest, OneClickMovesOneChannelAndWrapsAtTheBandEnds) {
  Enter();
  // A channel is 20 wide in the Americas and 10 in the other regions. The American grid starts at
  // 8750, and 8750 + 102 * 20 = 10790 is its last channel, so a step down from 8750 wraps there
  // and not to 10800.
  const struct {
    int region;
    int from;
    int direction;
    int to;
    const char* shown;
  } cases[] = {
      {kAmericas, 8750, 1, 8770, "87.7"},  {kAmericas, 8750, -1, 10790, "107.9"}, {kAmericas, 10790, 1, 8750, "87.5"},
      {kAmericas, 9910, -1, 9890, "98.9"}, {kEurope, 8750, 1, 8760, "87.6"},      {kJapan, 9500, 1, 7600, "76.0"},
      {kWorldwide, 7600, -1, 10800, "108.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "region " << c.region << " from " << c.from << " by " << c.direction);
    // Only preset 0 is given; the other nine are zero and therefore off.
    Load(c.region, {c.from});
    ASSERT_EQ(Value(0), c.from);
    ASSERT_TRUE(Spin(0).StepAsUser(c.direction));
    EXPECT_EQ(Value(0), c.to);
    EXPECT_EQ(Spin(0).GetPos(), c.to) << "the up-down stands on the stored channel";
    EXPECT_EQ(Position(0).GetWindowText(), std::to_string(c.to));
    EXPECT_EQ(Edit(0).GetWindowText(), c.shown);
  }
}

TEST_F(FmPresetsPageTest, AHeldArrowOnlyEverStoresChannelsOfTheRegion) {
  Enter(kAmericas, {8750});
  ASSERT_TRUE(Spin(0).PressArrow(1));
  // The press itself has already moved one channel, so the differences collected below begin with
  // the first repeat tick.
  int previous = Value(0);
  std::vector<int> steps;
  for (int tick = 0; tick < 40; ++tick) {
    // The repeat timer is fired by hand, so the test does not wait for real time. Each tick must
    // leave a channel of the grid; a megahertz is five American channels (5 * 20 = 100), so the
    // faster step keeps to it.
    ASSERT_TRUE(Spin(0).FireTimer(fw::UpDown::kRepeatTimer));
    ASSERT_EQ(device::CheckFmFrequency(kAmericas, Value(0)), device::kFmFrequencyValid) << Value(0);
    steps.push_back(Value(0) - previous);
    previous = Value(0);
  }
  Spin(0).ReleaseArrow();
  EXPECT_EQ(steps.front(), 20) << "a channel at a time first";
  EXPECT_EQ(steps.back(), 100) << "then a megahertz at a time";
}

TEST_F(FmPresetsPageTest, TypedMegahertzIsStoredOnTheGridOrRefusedWithAMessage) {
  Enter();
  const std::string europeRange =
      "FM Radio preset should be between 87.5 MHz and 108.0 MHz. Enter valid value again.";
  // Typed values are rounded to the region's tenths before the band is checked: 95.04 becomes
  // 9500, Japan's upper end, while 95.06 becomes 9510 and is refused. 88.25 goes up to 8830 but
  // 99.95 down to 9990. 88.0 lies inside the American band but off its grid, (8800 - 8750) / 20 =
  // 2.5, and so gets the other message. Text that is no number gets the range message.
  const struct {
    int region;
    const char* typed;
    int stored;  // 0: refused, the preset keeps 9010
    std::string message;
  } cases[] = {
      {kJapan, "95.04", 9500, ""},
      {kJapan, "95.06", 0, "FM Radio preset should be between 76.0 MHz and 95.0 MHz. Enter valid value again."},
      {kEurope, "88.25", 8830, ""},
      {kEurope, "99.95", 9990, ""},
      {kAmericas, "88.0", 0, "FM Radio preset is not valid. Enter valid value again."},
      {kEurope, "1e30", 0, europeRange},
      {kEurope, "abc", 0, europeRange},
      {kEurope, "99999999999", 0, europeRange},
      {kEurope, "inf", 0, europeRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Preset 1 starts each case at 9010, the value a refusal has to leave in place.
    Load(c.region, {9000, 9010});
    // The script must stand before the text is typed, since the message box is modal and opens
    // inside Type.
    fw::ModalScript script;
    bool warning = false;
    script.Do([&](fw::Dialog& box) {
      // The flag is read while the box is still open; afterwards only the recorded ShownDialog is
      // left to look at.
      warning = dynamic_cast<controls::CDialogMessageBox&>(box).m_bWarning;
      box.EndDialog(fw::IDOK);
    });
    Type(1, c.typed);
    if (c.message.empty()) {
      EXPECT_TRUE(script.Dialogs().empty());
      EXPECT_EQ(Value(1), c.stored);
      EXPECT_EQ(Spin(1).GetPos(), c.stored);
      continue;
    }
    ASSERT_EQ(script.Dialogs().size(), 1u);
    const fw::ShownDialog& box = script.Last();
    EXPECT_EQ(box.Text(controls::IDC_MESSAGE_TEXT), c.message);
    EXPECT_EQ(box.size, (fw::Size{415, 130}));
    EXPECT_TRUE(warning);
    EXPECT_EQ(box.VisibleButtons(), (std::vector<int>{fw::IDOK}));
    EXPECT_EQ(Value(1), 9010) << "nothing stored";
    EXPECT_EQ(Edit(1).GetWindowText(), "90.1") << "the stored value shows again";
  }
}

// Tab out of an edit holding a frequency out of the band brings the message; once Escape has closed
// it, a screen reader is told of the focus once: on that edit, where the page puts it back (the
// toolkit's word of the move Tab began came last before, and named the next preset's check box).
TEST_F(FmPresetsPageTest, AfterThePresetMessageTheFocusIsToldOnceOnItsEdit) {
  Enter(kEurope, {9000});
  fw::Edit& edit = Edit(0);
  edit.TakeFocus();
  fw::Application::ProcessPendingMessages();
  ASSERT_EQ(fw::Window::GetFocus(), &edit);
  // 200 MHz is 20000, far above the European end of 10800, so leaving the edit must raise the
  // message.
  edit.SetWindowText("200");
  fw::ModalScript script;
  script.Key(fw::VK_ESCAPE);
  // Listening starts after the edit has taken its first focus, so that earlier event is not
  // counted.
  fw::ScopedAccessibility reader;
  fw::PressKey(edit, fw::VK_TAB);
  fw::Application::ProcessPendingMessages();
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(fw::Window::GetFocus(), &edit);
  const auto told = [&] {
    std::vector<fw::Window*> focused;
    for (const fw::AccessibleEventRecord& e : reader.Events()) {
      if (e.type == "focus") focused.push_back(e.window);
    }
    return focused;
  };
  // Told once the window has drawn the dialog's end.
  testutil::PumpUntil([&] { return !told().empty(); });
  // The wait above stops at the first focus event. Whatever is still queued is handled now, so
  // that a second one would show up in the comparison.
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(told(), std::vector<fw::Window*>{&edit});
}

// The edit selects its text as Tab brings the focus to it: a reader hears the edit once, its
// selection with it, not the selection first. What the user selects afterwards is still told.
TEST_F(FmPresetsPageTest, APresetsEditTabbedToIsToldOnceWithItsSelection) {
  Enter(kJapan, {7600});
  fw::Edit& edit = Edit(0);
  // The test needs the toolkit's own line edit, both to read the selection and to hook its
  // selection signal.
  auto* line = qobject_cast<QLineEdit*>(fw::detail::WidgetOf(&edit));
  ASSERT_NE(line, nullptr);
  // The focus starts on the preset's check box, from which one Tab leads to the edit.
  Check(0).TakeFocus();
  fw::Application::ProcessPendingMessages();
  ASSERT_EQ(fw::Window::GetFocus(), &Check(0));
  fw::ScopedAccessibility reader(fw::ToolkitEvents::kRecorded);
  // The toolkit's news of the selection, which it makes only while a reader listens.
  QObject::connect(line, &QLineEdit::selectionChanged, line, [line] {
    // The event carries the start and end of the selection; for "76.0" fully selected that is 0
    // and 4.
    const int start = line->selectionStart();
    QAccessibleTextSelectionEvent event(line, start, start + static_cast<int>(line->selectedText().size()));
    fw::detail::Deliver(event);
  });
  const auto told = [&] {
    std::vector<std::string> events;
    for (const fw::AccessibleEventRecord& e : reader.Events()) {
      if (e.window == &edit) events.push_back(e.type);
    }
    return events;
  };
  fw::PressKey(Check(0), fw::VK_TAB);
  ASSERT_EQ(fw::Window::GetFocus(), &edit);
  ASSERT_EQ(line->selectedText().toStdString(), "76.0");
  testutil::PumpUntil([&] { return !told().empty(); });
  // Further time is allowed after the first event, so that a late selection event would be caught
  // as well.
  fw::Application::ProcessMessagesFor(20);
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(told(), std::vector<std::string>{"focus"});

  // Selecting "76" adds exactly one event to the focus event already recorded.
  edit.SetSel(0, 2);
  EXPECT_EQ(told().size(), 2u) << "the user's own selection afterwards";
}

TEST_F(FmPresetsPageTest, MegahertzShowAndReadWithADotUnderADecimalCommaLocale) {
  testing_text::CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale available";
  // The page is entered with the comma locale already active, so both the formatting of 8750 and
  // the reading of "101.3" run under it.
  Enter(kEurope, {8750});
  EXPECT_EQ(Edit(0).GetWindowText(), "87.5");
  Type(0, "101.3");
  EXPECT_EQ(Value(0), 10130);
  EXPECT_EQ(Edit(0).GetWindowText(), "101.3");
}

TEST_F(FmPresetsPageTest, ASwitchedOnPresetStartsBesideItsNeighbourAndOffShowsEmpty) {
  // "Below" means a lower preset number, not a lower frequency. Preset 4 searches downwards,
  // passes 3, which is off, and takes 10000 from 2, although 6 holds the smaller 9000.
  Enter(kWorldwide, {0, 0, 10000, 0, 0, 0, 9000});
  Check(4).Click();
  EXPECT_EQ(Value(4), 10000) << "the nearest preset below that is on";
  Check(4).Click();
  EXPECT_EQ(Value(4), 0);
  EXPECT_EQ(Edit(4).GetWindowText(), "Empty");
  EXPECT_FALSE(Edit(4).IsWindowEnabled());
  // Preset 2 is switched off first, as it would otherwise be the nearest one above preset 1. With
  // 0 off as well, the search upwards ends at preset 6.
  Check(2).Click();
  Check(1).Click();
  EXPECT_EQ(Value(1), 9000) << "none below: the nearest above";

  Load(kJapan, {});
  Check(3).Click();
  EXPECT_EQ(Value(3), 7600) << "none at all: the band's lowest frequency";
  EXPECT_EQ(Edit(3).GetWindowText(), "76.0");
  EXPECT_TRUE(Edit(3).IsWindowEnabled());
  EXPECT_TRUE(Spin(3).IsWindowEnabled());
}

TEST_F(FmPresetsPageTest, ARegionChangeSwitchesOffWhatTheNewBandRejects) {
  Enter(kWorldwide, {7600, 9500, 9510, 10800});
  auto* region = Page().Control<fw::ComboBox>(pages::IDC_FM_REGION);
  ASSERT_EQ(region->GetCount(), 6);
  EXPECT_EQ(region->GetLBText(kJapan), "Japan");
  ASSERT_TRUE(region->SelectAsUser(kJapan));
  EXPECT_EQ(Page().m_editedSettings.m_nFmRegion, kJapan);
  // Both ends of the Japanese band, 7600 and 9500, survive. 9510 and 10800 turn to 0 in their own
  // slots, and no preset moves up.
  EXPECT_EQ(Page().m_editedSettings.m_anFmPreset, (Presets{7600, 9500}));
  EXPECT_EQ(Check(2).GetCheck(), 0);
  EXPECT_EQ(Edit(3).GetWindowText(), "Empty");
  EXPECT_EQ(Spin(0).GetPos(), 7600);
  int lower = 0;
  int upper = 0;
  Spin(0).GetRange(lower, upper);
  // The up-down's range is one wider than the band at each end, 7600 - 1 and 9500 + 1.
  EXPECT_EQ(lower, 7599);
  EXPECT_EQ(upper, 9501);
}

TEST_F(FmPresetsPageTest, ARegionOutsideTheTableSelectsNothingAndKeepsThePresetsOff) {
  // 6 is the first value past the table; the other two are a negative and the largest int.
  for (int region : {6, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(region);
    Enter(region, {9000, 9500});
    EXPECT_EQ(Page().Control<fw::ComboBox>(pages::IDC_FM_REGION)->GetCurSel(), -1);
    EXPECT_EQ(Page().m_editedSettings.m_anFmPreset, Presets{});
    // With no valid region there is no band to take a frequency from, so the click must leave the
    // box unchecked and the preset 0.
    Check(0).Click();
    EXPECT_EQ(Check(0).GetCheck(), 0);
    EXPECT_EQ(Value(0), 0);
    // Each region needs a window of its own. SetUp follows at once because the framework runs its
    // own TearDown after the last round.
    TearDown();
    SetUp();
  }
}

TEST_F(FmPresetsPageTest, RdsSwitchAndHelp) {
  Enter();
  EXPECT_EQ(Page().Control<fw::Button>(pages::IDC_FM_RDS_DISABLE)->GetCheck(), 1);
  Command(pages::IDC_FM_RDS_ENABLE);
  EXPECT_EQ(Page().m_editedSettings.m_bFmRds, 1);
  EXPECT_EQ(Page().Control<fw::Button>(pages::IDC_FM_RDS_ENABLE)->GetCheck(), 1);
  EXPECT_EQ(Page().Control<fw::Button>(pages::IDC_FM_RDS_DISABLE)->GetCheck(), 0);
  EXPECT_EQ(Page().IsSettingsModified(), 1);

  W().m_nLanguage = 2;
  fw::ModalScript script;
  // It starts as true, so the false expected at the end can only come from the callback having
  // read the box.
  bool warning = true;
  script.Do([&](fw::Dialog& box) {
    warning = dynamic_cast<controls::CDialogMessageBox&>(box).m_bWarning;
    box.EndDialog(fw::IDOK);
  });
  Command(pages::IDC_FM_RDS_HELP);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Last().Text(controls::IDC_MESSAGE_TEXT), text::GetRdsHelpText(2));
  EXPECT_EQ(script.Last().size, (fw::Size{540, 195}));
  EXPECT_FALSE(warning);
}

TEST_F(FmPresetsPageTest, DefaultEmptiesThePresetsAndCancelBringsThemBack) {
  Enter(kEurope, {8750, 0, 9000});
  Command(pages::IDC_FM_DEFAULT);
  EXPECT_EQ(Page().m_editedSettings.m_anFmPreset, Presets{});
  // DEFAULT resets the region as well, but only in the edited record. The device record keeps
  // Europe and its presets, which is what CANCEL restores.
  EXPECT_EQ(Page().m_editedSettings.m_nFmRegion, kWorldwide);
  EXPECT_EQ(Edit(0).GetWindowText(), "Empty");
  Command(pages::IDC_FM_CANCEL);
  EXPECT_EQ(Page().m_editedSettings.m_anFmPreset, (Presets{8750, 0, 9000}));
  EXPECT_EQ(Edit(2).GetWindowText(), "90.0");
  EXPECT_EQ(Page().IsSettingsModified(), 0);
}

TEST_F(FmPresetsPageTest, WhileBusyThePresetControlsAreDisabledAndIgnoreClicks) {
  Enter(kEurope, {8750});
  // The hold is kept in a named variable so that the window stays busy up to the last check.
  const pages::BusyHold busy = W().HoldBusy();
  // The refresh applies the busy state to the controls' enabled flags, which the checks below
  // read.
  Page().RefreshSettingsPageTexts();
  EXPECT_FALSE(Check(1).IsWindowEnabled());
  EXPECT_FALSE(Edit(0).IsWindowEnabled());
  EXPECT_FALSE(Page().GetDlgItem(pages::IDC_FM_REGION)->IsWindowEnabled());
  EXPECT_TRUE(Page().GetDlgItem(pages::IDC_FM_DEFAULT)->IsWindowEnabled());
  // This message bypasses the disabled check box, so the page's handler has to refuse it by
  // itself. The same goes for the text set in the position edit next.
  Command(kFmPresetCheckIds[1]);
  Position(0).SetWindowText("9000");
  EXPECT_EQ(Page().m_editedSettings.m_anFmPreset, Presets{8750});
}

// SAVE against the simulated devices.
class FmPresetsSaveTest : public FmPresetsPageTest {};

TEST_F(FmPresetsSaveTest, PersistentStoreProductWritesTheWholeBlockOnEverySave) {
  sim::HeadsetProfile profile;
  profile.modelId = 0x4D15;
  profile.firmwareVersion = {12, 0, 0, 0};
  auto headset = std::make_shared<sim::SimBlueCoreHeadset>(profile);
  usb_.Attach("1-2", headset);
  pages::CDialogDeviceSettingSecond& page = EnterFor(0x4D15, kEurope, {8750, 0, 10800});
  W().m_nUsbStatus = 0x4D21;
  W().m_deviceSettings.m_nVersionMinor = 2;
  W().m_deviceSettings.m_nFmCurrentFrequency = 0x1234;
  W().m_deviceSettings.m_nFmCurrentPreset = 3;
  W().m_deviceSettings.m_bFmRds = 1;
  // CANCEL takes the fields just changed in the device record into the edited one, so the save
  // starts with nothing modified.
  page.OnButtonCancel();
  ASSERT_EQ(page.IsSettingsModified(), 0);

  page.ApplySettingsToDevice();
  // Fifteen 16-bit words, low byte first: a leading word, the current frequency 0x1234, the
  // current preset 3, ten presets, RDS and the region. 8750 is 0x222E and is sent as 2E 22; 10800
  // is 0x2A30 and is sent as 30 2A.
  const std::vector<uint8_t> block = {0xE9, 0x66, 0x34, 0x12, 0x03, 0x00, 0x2E, 0x22, 0, 0, 0x30, 0x2A,
                                      0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0,    0,
                                      0,    0,    0x01, 0x00, 0x04, 0x00};
  const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> expected = {{0x029F, block}};
  EXPECT_EQ(headset->KeyWrites(), expected) << "written although nothing changed";
  // A successful save starts one silent recognition, told to come back to page 6.
  EXPECT_EQ(recognition_->silentRuns, 1);
  EXPECT_EQ(recognition_->m_nReturnPage, 6);
}

TEST_F(FmPresetsSaveTest, HidShortBlockIsWrittenAndCommittedAndAFailedWriteFails) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "write refused" : "write taken");
    sim::SimHidHeadset device;
    if (refused) device.refusedWrites = {io::HID_PARAM_FM};
    const std::string path = device.AttachTo(hid_, 0x6010);
    pages::CDialogDeviceSettingSecond& page = EnterFor(0x6010, kEurope, {8750, 9990, 0, 0, 0, 9000, 9100});
    std::string refusalWhileWritten;
    // The hook runs while the write request is being handled, the one moment at which the window's
    // busy state during a save can be seen.
    device.onRequest = [&](uint8_t command) {
      if (command == io::HID_CMD_WRITE_PARAM) refusalWhileWritten = W().CloseRefusal();
    };
    W().m_hHidDevice = hid_.Open(path);
    ASSERT_TRUE(W().m_hHidDevice);
    Type(1, "101.1");
    // A copy taken before the save, because a failed save puts the page's record back to the
    // device's values.
    const device::CDeviceSettings edited = page.m_editedSettings;
    // Requests made before the save are dropped, so the log compared below holds the save alone.
    device.log.clear();
    fw::ModalScript script;
    if (refused) script.Press(fw::IDOK);
    page.ApplySettingsToDevice();

    using Request = std::pair<uint8_t, uint8_t>;
    // The version is read first, then the block is written. The commit follows only a write the
    // device took.
    std::vector<Request> requests = {{io::HID_CMD_READ_VERSION, 0}, {io::HID_CMD_WRITE_PARAM, io::HID_PARAM_FM}};
    if (!refused) requests.emplace_back(io::HID_CMD_COMMIT_PARAM, io::HID_PARAM_FM);
    EXPECT_EQ(device.log, requests);
    EXPECT_EQ(refusalWhileWritten, "the window is busy with the headset");
    if (!refused) {
      // Eleven words: the leading word, the current frequency and preset, six presets, RDS and the
      // region. The typed 101.1 appears as 10110, and the 9100 of the seventh preset is missing.
      const std::vector<uint16_t> words = {0x56E9,
                                           static_cast<uint16_t>(edited.m_nFmCurrentFrequency),
                                           static_cast<uint16_t>(edited.m_nFmCurrentPreset),
                                           8750, 10110, 0, 0, 0, 9000,
                                           static_cast<uint16_t>(edited.m_bFmRds), kEurope};
      EXPECT_EQ(device.params[io::HID_PARAM_FM], words) << "six presets, the seventh left out";
      EXPECT_EQ(recognition_->silentRuns, 1);
      EXPECT_TRUE(script.Dialogs().empty());
    } else {
      EXPECT_EQ(recognition_->silentRuns, 0) << "never the success path";
      ASSERT_EQ(script.Dialogs().size(), 1u);
      EXPECT_EQ(script.Last().size, (fw::Size{400, 165}));
      // After the failure message the window is back on page 1, and preset 1 holds the 9990 it had
      // before the typing.
      EXPECT_EQ(W().m_nCurrentPage, 1);
      EXPECT_EQ(page.m_editedSettings.m_anFmPreset[1], 9990) << "edits discarded";
    }
    // The window goes first, then the device is taken off the bus, so the next round attaches its
    // own headset and starts a fresh window.
    TearDown();
    hid_.Remove(path);
    SetUp();
  }
}

}  // namespace
}  // namespace testing_pages
